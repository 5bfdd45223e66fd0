#pragma once
// TweenManager: the tweening system of one scene. The runtime registers it with
// scene.setSystem<TweenManager>(&manager) and calls update(deltaTime) in frame step 7, after
// delayed calls and routines; tween callbacks therefore run in step 7.
//
// Timing. A tween or sequence created in frame N (in any step, also inside a tween callback) is set
// up in step 7 of frame N without advancing: it takes its start values there, a from() value or a
// zero-length tween shows at once, and a zero-delay callback at the start of a sequence runs. From
// frame N + 1 on it advances by deltaTime per frame, so a 0.5 s tween created in frame N ends in
// step 7 of frame N + 30 at 60 fps, 0.5 s of scene time after it was created. The end value is set
// exactly when it ends. Time that overshoots a step of a sequence flows on into the next step.
//
// Safety. A tween whose target (or getter/setter owner) has been destroyed is dropped silently at
// its next update, without callbacks; so is a sequence when anything it animates is destroyed (a
// sequence of callbacks only lives as long as the owners of its callbacks). A callback bound to an
// owner that has been destroyed does not run. A tween given no target at all (an empty Ref, a null
// owner of a field) animates nothing but keeps its time and callbacks, so that a sequence with a
// missing part still reaches its end. Killing or creating tweens inside callbacks is safe:
// killed tweens are recycled only by update(), when none of their steps is running.
//
// Tweens play whether or not their object is active. Main thread only.
//
// Memory. init() reserves slots up front; when more are needed the pools double and log
// "TWEEN: capacity grown to ...". Finished tweens are recycled; steady play allocates nothing.
// The manager must outlive the scenes and components that hold its handles.

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Scene;
struct TweenState;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager registered in the component's scene. Without one it logs once and returns a
    // manager that is never updated, so the call is safe and the mistake visible.
    [[nodiscard]] static TweenManager& of(const Component& component);
    [[nodiscard]] static TweenManager& of(const Scene& scene);

    // Reserves room for this many tweens and sequences (the pools never shrink; a second call only
    // adds room when it asks for more).
    void init(int tweenCapacity, int sequenceCapacity);
    // Advances every playing tween and sequence by deltaTime seconds and runs their callbacks.
    void update(float deltaTime);

    // Tweens of a scene object's transform. "To" values are absolute unless setRelative() is used.
    // Moves to a world or local position, or along one axis of it.
    Tween move(Ref<SceneObject> target, Vec3 worldPosition, float duration) {
        return moveTween(std::move(target), Space::World, Axis::All, TweenValue::of(worldPosition), duration);
    }
    Tween moveX(Ref<SceneObject> target, float worldX, float duration) {
        return moveTween(std::move(target), Space::World, Axis::X, TweenValue::of(worldX), duration);
    }
    Tween moveY(Ref<SceneObject> target, float worldY, float duration) {
        return moveTween(std::move(target), Space::World, Axis::Y, TweenValue::of(worldY), duration);
    }
    Tween moveZ(Ref<SceneObject> target, float worldZ, float duration) {
        return moveTween(std::move(target), Space::World, Axis::Z, TweenValue::of(worldZ), duration);
    }
    Tween localMove(Ref<SceneObject> target, Vec3 localPosition, float duration) {
        return moveTween(std::move(target), Space::Local, Axis::All, TweenValue::of(localPosition), duration);
    }
    Tween localMoveX(Ref<SceneObject> target, float localX, float duration) {
        return moveTween(std::move(target), Space::Local, Axis::X, TweenValue::of(localX), duration);
    }
    Tween localMoveY(Ref<SceneObject> target, float localY, float duration) {
        return moveTween(std::move(target), Space::Local, Axis::Y, TweenValue::of(localY), duration);
    }
    Tween localMoveZ(Ref<SceneObject> target, float localZ, float duration) {
        return moveTween(std::move(target), Space::Local, Axis::Z, TweenValue::of(localZ), duration);
    }
    // Moves to a world position in `jumps` hops, each rising `power` above the straight path.
    Tween jump(Ref<SceneObject> target, Vec3 worldPosition, float power, int jumps, float duration);
    // Local scale to a uniform value (all three axes) or to a vector.
    Tween scale(Ref<SceneObject> target, float uniformScale, float duration);
    Tween scale(Ref<SceneObject> target, Vec3 localScale, float duration);
    // Adds `delta` to the local scale over the duration. Several such tweens on one object add up,
    // so a press shrink and a release grow that overlap bring the object back to where it was.
    Tween blendScale(Ref<SceneObject> target, Vec3 delta, float duration);
    Tween blendScale(Ref<SceneObject> target, float uniformDelta, float duration);
    // World or local rotation to Euler angles in degrees.
    Tween rotate(Ref<SceneObject> target, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
    Tween localRotate(Ref<SceneObject> target, Vec3 eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);

    // Any value through a getter and a setter. The owner is the object the getter and setter reach
    // into (a component, usually): once it is destroyed the tween is dropped. nullptr: no owner.
    template <class Get, class Set>
    Tween tweenFloat(TweenLink owner, Get get, Set set, float to, float duration);
    template <class Get, class Set>
    Tween tweenVec3(TweenLink owner, Get get, Set set, Vec3 to, float duration);
    template <class Get, class Set>
    Tween tweenColor(TweenLink owner, Get get, Set set, Color to, float duration);
    // The alpha of a colour (the other channels are read back every frame and left alone).
    template <class Get, class Set>
    Tween fade(TweenLink owner, Get get, Set set, float alpha, float duration);
    // The same on a field of an object (declared in its class or a base), in one line:
    // tweens.fade(sprite, &SpriteRenderer::color, 0, 1). A null owner animates nothing.
    template <class T, class Base>
    Tween tweenFloat(T* owner, float Base::*field, float to, float duration);
    template <class T, class Base>
    Tween tweenVec3(T* owner, Vec3 Base::*field, Vec3 to, float duration);
    template <class T, class Base>
    Tween tweenColor(T* owner, Color Base::*field, Color to, float duration);
    template <class T, class Base>
    Tween fade(T* owner, Color Base::*field, float alpha, float duration);

    // A new, empty sequence.
    Sequence sequence();

    // By id (shared by every tween and sequence carrying it, on any object); each returns how many
    // tweens and sequences it reached. Ids act on tweens and sequences, not on tweens inside a sequence.
    int pause(std::string_view id);
    int play(std::string_view id);
    int kill(std::string_view id, bool complete = false);
    // True when some unfinished tween or sequence (paused ones included) carries the id.
    [[nodiscard]] bool isTweening(std::string_view id) const;
    // Kills the tweens whose target or owner is `target`, and the sequences that animate it.
    int killTweensOf(const Object* target, bool complete = false);
    void killAll(bool complete = false);

    // Slots in use (tweens inside sequences included) and reserved.
    [[nodiscard]] std::size_t tweensInUse() const;
    [[nodiscard]] std::size_t sequencesInUse() const;
    [[nodiscard]] std::size_t tweenCapacity() const;
    [[nodiscard]] std::size_t sequenceCapacity() const;

private:
    friend struct TweenAccess;

    enum class Space : uint8_t { World, Local };
    enum class Axis : uint8_t { All, X, Y, Z };

    Tween tweenHandle(uint32_t index);
    // Every move: the position channel of the space and axis.
    Tween moveTween(Ref<SceneObject> target, Space space, Axis axis, TweenValue to, float duration);
    Sequence sequenceHandle(uint32_t index);
    Tween createValueTween(TweenLink owner, TweenGetter get, TweenSetter set, TweenValue to, int dims, bool alphaOnly,
                           float duration);

    std::unique_ptr<TweenState> state_;
};

// ---- templates ----

namespace detail {
template <class T, class Base>
inline constexpr bool kFieldOf = std::is_base_of_v<Base, T> && std::is_base_of_v<Object, T>;
}  // namespace detail

template <class Get, class Set>
Tween TweenManager::tweenFloat(TweenLink owner, Get get, Set set, float to, float duration) {
    return createValueTween(owner, [get = std::move(get)]() mutable { return TweenValue::of(static_cast<float>(get())); },
                            [set = std::move(set)](const TweenValue& v) mutable { set(v.asFloat()); },
                            TweenValue::of(to), 1, false, duration);
}

template <class Get, class Set>
Tween TweenManager::tweenVec3(TweenLink owner, Get get, Set set, Vec3 to, float duration) {
    return createValueTween(owner, [get = std::move(get)]() mutable { return TweenValue::of(Vec3(get())); },
                            [set = std::move(set)](const TweenValue& v) mutable { set(v.asVec3()); },
                            TweenValue::of(to), 3, false, duration);
}

template <class Get, class Set>
Tween TweenManager::tweenColor(TweenLink owner, Get get, Set set, Color to, float duration) {
    return createValueTween(owner, [get = std::move(get)]() mutable { return TweenValue::of(Color(get())); },
                            [set = std::move(set)](const TweenValue& v) mutable { set(v.asColor()); },
                            TweenValue::of(to), 4, false, duration);
}

template <class Get, class Set>
Tween TweenManager::fade(TweenLink owner, Get get, Set set, float alpha, float duration) {
    return createValueTween(owner, [get = std::move(get)]() mutable { return TweenValue::of(Color(get())); },
                            [set = std::move(set)](const TweenValue& v) mutable { set(v.asColor()); },
                            TweenValue::of(alpha), 1, true, duration);
}

template <class T, class Base>
Tween TweenManager::tweenFloat(T* owner, float Base::*field, float to, float duration) {
    static_assert(detail::kFieldOf<T, Base>, "the owner must be an engine object that has this field");
    if (!owner) return createValueTween({}, nullptr, nullptr, TweenValue::of(to), 1, false, duration);
    return tweenFloat(TweenLink(owner), [owner, field] { return owner->*field; },
                      [owner, field](float v) { owner->*field = v; }, to, duration);
}

template <class T, class Base>
Tween TweenManager::tweenVec3(T* owner, Vec3 Base::*field, Vec3 to, float duration) {
    static_assert(detail::kFieldOf<T, Base>, "the owner must be an engine object that has this field");
    if (!owner) return createValueTween({}, nullptr, nullptr, TweenValue::of(to), 3, false, duration);
    return tweenVec3(TweenLink(owner), [owner, field] { return owner->*field; },
                     [owner, field](Vec3 v) { owner->*field = v; }, to, duration);
}

template <class T, class Base>
Tween TweenManager::tweenColor(T* owner, Color Base::*field, Color to, float duration) {
    static_assert(detail::kFieldOf<T, Base>, "the owner must be an engine object that has this field");
    if (!owner) return createValueTween({}, nullptr, nullptr, TweenValue::of(to), 4, false, duration);
    return tweenColor(TweenLink(owner), [owner, field] { return owner->*field; },
                      [owner, field](Color v) { owner->*field = v; }, to, duration);
}

template <class T, class Base>
Tween TweenManager::fade(T* owner, Color Base::*field, float alpha, float duration) {
    static_assert(detail::kFieldOf<T, Base>, "the owner must be an engine object that has this field");
    if (!owner) return createValueTween({}, nullptr, nullptr, TweenValue::of(alpha), 1, true, duration);
    return fade(TweenLink(owner), [owner, field] { return owner->*field; },
                [owner, field](Color v) { owner->*field = v; }, alpha, duration);
}

}  // namespace engine
