#pragma once
// Handles to running tweens and sequences. A handle is a small value (manager, slot, generation):
// it reads as inactive once its tween has finished and been recycled, been killed, or its target was
// destroyed, and every call on an inactive handle does nothing. Configure a tween in the frame you
// create it; the TweenManager (TweenManager.h) creates them.
//
//   tweens.scale(checkMark, 2.2f, 0.4f).setEase(Ease::OutBack).onComplete(this, [this] { done(); });

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

#include <cstdint>
#include <string_view>

namespace engine {

class TweenManager;

// What happens at the end of each loop: start again, play back, or continue from where it ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween reaches its angles: by the shortest way (350 to 10 turns 20 degrees) or the
// whole way from the current angles (0 to 360 is a full turn, 0 to 720 two).
enum class RotateMode : uint8_t { Shortest, Full };

using TweenCallback = InlineFunction<void(), 48>;

// A weak link to the object a callback belongs to (or that a getter/setter tween writes into). A
// callback whose owner has been destroyed does not run. Built from a pointer, a Ref, or nullptr
// (no owner: the callback always runs).
class TweenLink : public RefBase {
public:
    TweenLink() = default;
    TweenLink(const Object* object) { assign(const_cast<Object*>(object)); }  // NOLINT: implicit on purpose
    TweenLink(const RefBase& ref) : RefBase(ref) {}                          // NOLINT: implicit on purpose
    // True when an owner was given (it may have died since).
    [[nodiscard]] bool bound() const { return !handle_.isNull(); }
};

// Controls shared by tweens and sequences. Self is Tween or Sequence, so that calls chain.
template <class Self>
class TweenControls {
public:
    // True while the tween exists: playing, paused, waiting for its delay, or finished but kept.
    [[nodiscard]] explicit operator bool() const { return isActive(); }

    // Waits this long (seconds) before the first loop starts.
    Self& setDelay(float seconds);
    // Plays `count` times in all (-1: without end); each repetition of the kind given.
    Self& setLoops(int count, LoopType type = LoopType::Restart);
    // A label shared with other tweens; TweenManager::pause/play/kill(id) act on all of them.
    Self& setId(std::string_view id);
    // With false, the finished tween is kept (isComplete) until killed, so it can be restarted.
    Self& setAutoKill(bool autoKill);
    // Runs once at the very end (after the last loop).
    Self& onComplete(TweenCallback fn);
    Self& onComplete(TweenLink owner, TweenCallback fn);
    // Runs at the end of every loop, before onComplete on the last one.
    Self& onStepComplete(TweenCallback fn);
    Self& onStepComplete(TweenLink owner, TweenCallback fn);
    // Runs after every update that moved the tween.
    Self& onUpdate(TweenCallback fn);
    Self& onUpdate(TweenLink owner, TweenCallback fn);

    // Stops advancing until play(); the values stay where they are.
    void pause();
    // Resumes a paused tween.
    void play();
    // Goes back to the start values and plays again from the start delay.
    void restart();
    // Ends the tween now. complete = false: values stay as they are and no callback runs.
    // complete = true: values jump to the end (of the current loop when endless), the callbacks on
    // the way run, then onComplete.
    void kill(bool complete = false);

    [[nodiscard]] bool isActive() const;
    // Active, not paused, not finished (a tween inside a sequence plays when its sequence plays).
    [[nodiscard]] bool isPlaying() const;
    // Finished and kept (setAutoKill(false)); a finished tween that was recycled reads as inactive.
    [[nodiscard]] bool isComplete() const;
    // Seconds played since the start delay ended, over all loops.
    [[nodiscard]] float elapsed() const;
    // Seconds of one loop (for a sequence: the length of its timeline), without the start delay.
    [[nodiscard]] float duration() const;

protected:
    friend class TweenManager;
    TweenControls() = default;
    TweenControls(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// One tween of one value.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    // The curve of the tween (default out-quad).
    Tween& setEase(Ease ease);
    Tween& setEase(EaseCurve curve);
    // The end value is taken as an offset from the start value.
    Tween& setRelative(bool relative = true);
    // Starts from this value instead of the current one (written when the tween begins, that is
    // once its start delay has passed).
    Tween& from(float value);
    Tween& from(Vec3 value);
    Tween& from(Color value);

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation) : TweenControls(manager, index, generation) {}
};

// A timeline of tweens and callbacks. Built in the frame it is created; it starts in that frame's
// tween step like any tween. A tween added to a sequence is driven by it and no longer on its own.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // Adds a tween after everything added so far.
    Sequence& append(Tween tween);
    // Adds a tween at the same time as the step added last (they run in parallel).
    Sequence& join(Tween tween);
    // Adds a tween at a time (seconds) from the start of the timeline.
    Sequence& insert(float atTime, Tween tween);
    // Adds a callback after everything added so far: it runs once the steps before it have finished.
    Sequence& appendCallback(TweenCallback fn);
    Sequence& appendCallback(TweenLink owner, TweenCallback fn);
    // Adds a callback at a time (seconds) from the start of the timeline.
    Sequence& insertCallback(float atTime, TweenCallback fn);
    Sequence& insertCallback(float atTime, TweenLink owner, TweenCallback fn);
    // Adds an empty stretch of time at the end.
    Sequence& appendInterval(float seconds);
    // Adds an empty stretch of time at the start (everything added so far moves later).
    Sequence& prependInterval(float seconds);

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : TweenControls(manager, index, generation) {}
    Sequence& addTween(double start, const Tween& tween);
    Sequence& addCallback(double start, TweenLink owner, TweenCallback fn);
};

}  // namespace engine
