// The value side of a tween: reading what it animates, and writing the value of a point in time.

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Yields null for channels that do not write a transform, whose target is only an owner and may be
// any Object, and when no target was given. The cast holds because the creators that choose
// transform channels take a Ref<SceneObject>.
SceneObject* targetObject(const TweenSlot& t) {
    return writesTransform(t.channel) ? static_cast<SceneObject*>(t.target.object()) : nullptr;
}

// Height above the straight path of a jump at linear progress u: `jumps` parabolic hops, each
// peaking at the jump's power halfway through it.
float hopHeight(const TweenSlot& t, double u) {
    // With 2 jumps of power 3, u = 0.25 gives x = 0.5 and f = 0.5, so the height is 3 * 4 * 0.25 =
    // 3, the peak of the first hop. At u = 1, x is whole and f is 0, so the jump ends exactly on
    // its path.
    if (t.jumps <= 0) return 0;
    double x = u * t.jumps;
    double f = x - std::floor(x);
    return static_cast<float>(t.jumpPower * 4.0 * f * (1.0 - f));
}

float easedWithCurve(const TweenSlot& t, double u) {
    // The custom curve is asked only strictly between 0 and 1; at either end, or when no curve was
    // set, easedProgress answers.
    if (t.ease != Ease::Custom || !t.curve || u <= 0 || u >= 1) return TweenPlayer::easedProgress(t.ease, u);
    return t.curve(static_cast<float>(u));
}

// Works on a copy; an axis other than 0 or 1 means z.
Vec3 withAxis(Vec3 p, int axis, float value) {
    (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value;
    return p;
}

// v is already eased, while u is the linear progress (after the yoyo flip), which only Jump needs.
void write(TweenSlot& t, const TweenValue& v, double u) {
    if (t.channel == Channel::Value) {
        if (t.set) t.set(v);
        return;
    }
    if (t.channel == Channel::ValueAlpha) {
        if (!t.get || !t.set) return;
        // Reads the colour anew on every write and replaces only its alpha, so red, green and blue
        // may be changed by others while the tween runs.
        TweenValue color = t.get();
        color.v[3] = v.v[0];
        t.set(color);
        return;
    }
    SceneObject* object = targetObject(t);
    if (!object) return; // no target given: the tween only keeps time
    Transform& tr = object->transform();
    switch (t.channel) {
    case Channel::Jump:
        // The ease shapes the path only: the hops follow linear progress, so they stay evenly
        // spaced in time under any curve.
        tr.setPosition(v.asVec3() + Vec3(0, hopHeight(t, u), 0));
        break;
    case Channel::BlendScale:
        // Add only what changed since the last frame, so that other blend tweens add up with it.
        tr.setLocalScale(tr.localScale() + (v.asVec3() - t.applied.asVec3()));
        // Must follow the write: if one frame's value is 0.2 and the next is 0.5, only 0.3 is
        // added the second time.
        t.applied = v;
        break;
    default:
        TweenPlayer::writeTransform(*object, t.channel, v);
        break;
    }
}

} // namespace

// Also called by TweenGlide, without a slot. The single-axis cases read the current position back
// first, so the other two axes keep whatever else moved them.
void TweenPlayer::writeTransform(SceneObject& object, Channel channel, const TweenValue& v) {
    Transform& tr = object.transform();
    switch (channel) {
    case Channel::Position:
        tr.setPosition(v.asVec3());
        break;
    case Channel::PositionX:
        tr.setPosition(withAxis(tr.position(), 0, v.v[0]));
        break;
    case Channel::PositionY:
        tr.setPosition(withAxis(tr.position(), 1, v.v[0]));
        break;
    case Channel::PositionZ:
        tr.setPosition(withAxis(tr.position(), 2, v.v[0]));
        break;
    case Channel::LocalPosition:
        tr.setLocalPosition(v.asVec3());
        break;
    case Channel::LocalX:
        tr.setLocalPosition(withAxis(tr.localPosition(), 0, v.v[0]));
        break;
    case Channel::LocalY:
        tr.setLocalPosition(withAxis(tr.localPosition(), 1, v.v[0]));
        break;
    case Channel::LocalZ:
        tr.setLocalPosition(withAxis(tr.localPosition(), 2, v.v[0]));
        break;
    case Channel::Scale:
        tr.setLocalScale(v.asVec3());
        break;
    case Channel::Rotation:
        tr.setRotation(Quat::euler(v.asVec3()));
        break;
    case Channel::LocalRotation:
        tr.setLocalRotation(Quat::euler(v.asVec3()));
        break;
    // Nothing is written for these: a jump needs its hops and a blend its applied value, both kept
    // in the slot, and value channels go through a setter. The write function above handles them.
    case Channel::Jump:
    case Channel::BlendScale:
    case Channel::Value:
    case Channel::ValueAlpha:
        break;
    }
}

// The counterpart of write: single-axis and alpha channels give one number, the others a vector.
// Without a getter or a living target the result is a default value.
TweenValue TweenPlayer::read(const TweenSlot& t) {
    if (t.channel == Channel::Value) return t.get ? t.get() : TweenValue{};
    if (t.channel == Channel::ValueAlpha) return t.get ? TweenValue::of(t.get().v[3]) : TweenValue{};
    SceneObject* object = targetObject(t);
    if (!object) return {};
    const Transform& tr = object->transform();
    switch (t.channel) {
    case Channel::Position:
    case Channel::Jump:
        return TweenValue::of(tr.position());
    case Channel::PositionX:
        return TweenValue::of(tr.position().x);
    case Channel::PositionY:
        return TweenValue::of(tr.position().y);
    case Channel::PositionZ:
        return TweenValue::of(tr.position().z);
    case Channel::LocalPosition:
        return TweenValue::of(tr.localPosition());
    case Channel::LocalX:
        return TweenValue::of(tr.localPosition().x);
    case Channel::LocalY:
        return TweenValue::of(tr.localPosition().y);
    case Channel::LocalZ:
        return TweenValue::of(tr.localPosition().z);
    case Channel::Scale:
        return TweenValue::of(tr.localScale());
    case Channel::Rotation:
        return TweenValue::of(tr.eulerAngles());
    case Channel::LocalRotation:
        return TweenValue::of(tr.localEulerAngles());
    // A blend is an offset added to the scale, not a scale, so there is no current value to read.
    case Channel::BlendScale:
    case Channel::Value:
    case Channel::ValueAlpha:
        break;
    }
    return {};
}

void TweenPlayer::render(TweenSlot& t, int cycle, double seconds) {
    // A zero-length tween is at its end at once; its inverseDuration is 0, so without this test it
    // would stay at its start.
    double u = t.duration > 0 ? std::clamp(seconds * t.inverseDuration, 0.0, 1.0) : 1.0;
    // Flipped before easing, so the way back retraces the same curve. With a duration of 2, 0.5
    // seconds into cycle 1 gives u = 0.25, which becomes 0.75.
    if (t.play.loopType == LoopType::Yoyo && (cycle & 1)) u = 1.0 - u;
    const float e = easedWithCurve(t, u);
    // Cycles count from 0, so the first incremental loop has no offset.
    const float offset = t.play.loopType == LoopType::Incremental ? static_cast<float>(cycle) : 0.0f;
    TweenValue v;
    for (int i = 0; i < t.dims; ++i)
        v.v[i] = between(t.from.v[i], t.to.v[i], e, offset);
    write(t, v, u);
}

} // namespace engine
