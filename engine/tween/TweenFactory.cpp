// Creating tweens: one function per kind of value, each filling a fresh slot.

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

#include <algorithm>

namespace engine {
namespace {

uint32_t newTween(TweenState& s, TweenLink target, Channel channel, TweenValue to, int dims, float duration) {
    uint32_t index = newTweenSlot(s);
    TweenSlot& t = s.tweens[index];
    t.channel = channel;
    t.target = target;
    t.requested = to;
    t.dims = static_cast<uint8_t>(dims);
    t.duration = std::max(0.0f, duration);
    t.inverseDuration = t.duration > 0 ? 1.0 / t.duration : 0.0;
    return index;
}

}  // namespace

Tween TweenManager::move(Ref<SceneObject> target, Vec3 worldPosition, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::Position, TweenValue::of(worldPosition), 3, duration));
}

Tween TweenManager::moveX(Ref<SceneObject> target, float worldX, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::PositionX, TweenValue::of(worldX), 1, duration));
}

Tween TweenManager::moveY(Ref<SceneObject> target, float worldY, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::PositionY, TweenValue::of(worldY), 1, duration));
}

Tween TweenManager::moveZ(Ref<SceneObject> target, float worldZ, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::PositionZ, TweenValue::of(worldZ), 1, duration));
}

Tween TweenManager::localMove(Ref<SceneObject> target, Vec3 localPosition, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::LocalPosition, TweenValue::of(localPosition), 3, duration));
}

Tween TweenManager::localMoveX(Ref<SceneObject> target, float localX, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::LocalX, TweenValue::of(localX), 1, duration));
}

Tween TweenManager::localMoveY(Ref<SceneObject> target, float localY, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::LocalY, TweenValue::of(localY), 1, duration));
}

Tween TweenManager::localMoveZ(Ref<SceneObject> target, float localZ, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::LocalZ, TweenValue::of(localZ), 1, duration));
}

Tween TweenManager::jump(Ref<SceneObject> target, Vec3 worldPosition, float power, int jumps, float duration) {
    uint32_t index = newTween(*state_, target, Channel::Jump, TweenValue::of(worldPosition), 3, duration);
    TweenSlot& t = state_->tweens[index];
    t.jumpPower = power;
    t.jumps = std::max(0, jumps);
    return tweenHandle(index);
}

Tween TweenManager::scale(Ref<SceneObject> target, float uniformScale, float duration) {
    return scale(target, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

Tween TweenManager::scale(Ref<SceneObject> target, Vec3 localScale, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::Scale, TweenValue::of(localScale), 3, duration));
}

Tween TweenManager::blendScale(Ref<SceneObject> target, Vec3 delta, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::BlendScale, TweenValue::of(delta), 3, duration));
}

Tween TweenManager::blendScale(Ref<SceneObject> target, float uniformDelta, float duration) {
    return blendScale(target, Vec3(uniformDelta, uniformDelta, uniformDelta), duration);
}

Tween TweenManager::rotate(Ref<SceneObject> target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    uint32_t index = newTween(*state_, target, Channel::Rotation, TweenValue::of(eulerDegrees), 3, duration);
    state_->tweens[index].rotateMode = mode;
    return tweenHandle(index);
}

Tween TweenManager::localRotate(Ref<SceneObject> target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    uint32_t index = newTween(*state_, target, Channel::LocalRotation, TweenValue::of(eulerDegrees), 3, duration);
    state_->tweens[index].rotateMode = mode;
    return tweenHandle(index);
}

Tween TweenManager::createValueTween(TweenLink owner, TweenGetter get, TweenSetter set, TweenValue to, int dims,
                                     bool alphaOnly, float duration) {
    uint32_t index =
        newTween(*state_, owner, alphaOnly ? Channel::ValueAlpha : Channel::Value, to, dims, duration);
    TweenSlot& t = state_->tweens[index];
    t.get = std::move(get);
    t.set = std::move(set);
    return tweenHandle(index);
}

}  // namespace engine
