// Creating tweens: one function per kind of value, each filling a fresh slot.

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

#include <algorithm>

namespace engine {
namespace {

// The slot is listed as playing as soon as it is taken, so callers must fill in the rest before
// the next step reaches it. Only the requested end value is stored here; the target is not read.
uint32_t newTween(TweenState& s, TweenLink target, Channel channel, TweenValue to, int dims, float duration) {
    uint32_t index = newTweenSlot(s);
    TweenSlot& t = s.tweens[index];
    t.channel = channel;
    t.target = target;
    t.requested = to;
    t.dims = static_cast<uint8_t>(dims);
    // A negative duration becomes 0, as does NaN, because std::max returns its first argument when
    // the comparison fails.
    t.duration = std::max(0.0f, duration);
    // Spares a division per frame: 0.5 seconds stores 2.0. Zero length stores 0 instead of
    // dividing by zero.
    t.inverseDuration = t.duration > 0 ? 1.0 / t.duration : 0.0;
    return index;
}

}  // namespace

Tween TweenManager::moveTween(Ref<SceneObject> target, Space space, Axis axis, TweenValue to, float duration) {
    // Rows follow the order of Space and columns that of Axis, so reordering either enum means
    // reordering this table.
    static constexpr Channel kChannels[2][4] = {
        {Channel::Position, Channel::PositionX, Channel::PositionY, Channel::PositionZ},
        {Channel::LocalPosition, Channel::LocalX, Channel::LocalY, Channel::LocalZ},
    };
    const Channel channel = kChannels[static_cast<int>(space)][static_cast<int>(axis)];
    // A single-axis move has one dimension, so its number must be in the first component of `to`.
    return tweenHandle(newTween(*state_, target, channel, to, axis == Axis::All ? 3 : 1, duration));
}

Tween TweenManager::jump(Ref<SceneObject> target, Vec3 worldPosition, float power, int jumps, float duration) {
    uint32_t index = newTween(*state_, target, Channel::Jump, TweenValue::of(worldPosition), 3, duration);
    TweenSlot& t = state_->tweens[index];
    t.jumpPower = power;
    // Without hops, hopHeight returns 0 and the target slides straight to its goal.
    t.jumps = std::max(0, jumps);
    return tweenHandle(index);
}

Tween TweenManager::scale(Ref<SceneObject> target, float uniformScale, float duration) {
    return scale(target, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

Tween TweenManager::scale(Ref<SceneObject> target, Vec3 localScale, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::Scale, TweenValue::of(localScale), 3, duration));
}

// The end value is the amount to add, not a scale to reach: several blends on one target add up,
// whereas two scale tweens would overwrite each other.
Tween TweenManager::blendScale(Ref<SceneObject> target, Vec3 delta, float duration) {
    return tweenHandle(newTween(*state_, target, Channel::BlendScale, TweenValue::of(delta), 3, duration));
}

Tween TweenManager::blendScale(Ref<SceneObject> target, float uniformDelta, float duration) {
    return blendScale(target, Vec3(uniformDelta, uniformDelta, uniformDelta), duration);
}

Tween TweenManager::rotate(Ref<SceneObject> target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    uint32_t index = newTween(*state_, target, Channel::Rotation, TweenValue::of(eulerDegrees), 3, duration);
    // Only noted in the slot; the angles are stored just as given.
    state_->tweens[index].rotateMode = mode;
    return tweenHandle(index);
}

Tween TweenManager::localRotate(Ref<SceneObject> target, Vec3 eulerDegrees, float duration, RotateMode mode) {
    uint32_t index = newTween(*state_, target, Channel::LocalRotation, TweenValue::of(eulerDegrees), 3, duration);
    state_->tweens[index].rotateMode = mode;
    return tweenHandle(index);
}

// With alphaOnly, `to` carries the alpha in its first component, yet the getter and setter still
// exchange the whole colour.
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
