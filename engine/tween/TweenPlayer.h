#pragma once
// Internal to engine/tween: moves playheads and writes values.
//
// Design notes.
// - A playhead only moves forward (playTo); going back happens only through rewind (restarts and
//   the loop restarts of sequences) and through silent rendering (the backward half of a yoyo
//   sequence), neither of which runs callbacks.
// - Every callback may kill, finish, restart or create tweens. After each callback the player
//   re-reads the flags of the slot whose step is running (and of its sequence) before touching
//   anything else; requests that concern the running slot (finish, restart) are flags that the
//   running step honours when the callback returns.
// - A sequence keeps its steps sorted by start time and walks them in that order, so a callback
//   placed between two steps runs after the first has ended and before the second begins, even
//   when one frame crosses all three.

#include "engine/tween/TweenState.h"

namespace engine {
class SceneObject;
}

namespace engine {

class TweenPlayer {
public:
    explicit TweenPlayer(TweenState& state) : s_(state) {}

    // One frame of a tween or sequence that plays on its own.
    void step(const EntryKey& entry, float deltaTime);
    // The rest of a gliding tween's frame whose setter changed the tween through its handle (the
    // tween was settled and marked busy meanwhile): what its step does after writing the value.
    void finishStep(TweenSlot& tween);
    // The same when the frame crossed into loop `cycle` and the change came while the end of the
    // loop before was written: the rest of the crossing, then the value at `seconds` into `cycle`.
    void finishCrossing(TweenSlot& tween, int cycle, double seconds);
    // Moves the playhead forward to `position` seconds (start delay included), running what lies
    // on the way.
    void playTo(TweenSlot& tween, double position);
    void playTo(SequenceSlot& sequence, double position);
    // kill(complete = true): to the end (of the current loop when endless), callbacks on the way, killed.
    void finish(TweenSlot& tween);
    void finish(SequenceSlot& sequence);
    // Back to the start values, playing again from the start delay.
    void restart(TweenSlot& tween);
    void restart(SequenceSlot& sequence);
    // False once something the tween animates (or, for a sequence of callbacks only, every owner of
    // its callbacks) has been destroyed.
    [[nodiscard]] bool linksAlive(const TweenSlot& tween) const;
    [[nodiscard]] bool linksAlive(const SequenceSlot& sequence) const;

    // Value side (TweenChannels.cpp): the current value of what a tween writes, and writing the
    // value of loop `cycle` at `seconds` into it.
    [[nodiscard]] static TweenValue read(const TweenSlot& tween);
    static void render(TweenSlot& tween, int cycle, double seconds);
    // The pieces of render that a gliding tween shares: eased progress of a curve other than a
    // custom one, the value between the ends, and writing a transform channel (not Jump or
    // BlendScale, which keep state in the slot).
    [[nodiscard]] static float easedProgress(Ease ease, double u) {
        if (u <= 0) return 0;
        if (u >= 1) return 1;
        return evaluateEase(ease, static_cast<float>(u));
    }
    [[nodiscard]] static float between(float a, float b, float eased, float offset) {
        // The ends are written exactly, not as a + (b - a) * 1.
        return (eased == 1.0f ? b : eased == 0.0f ? a : a + (b - a) * eased) + (b - a) * offset;
    }
    static void writeTransform(SceneObject& object, Channel channel, const TweenValue& value);

private:
    enum class After { Go, Stop, Finish };
    template <class Slot>
    void stepSlot(Slot& slot, const EntryKey& entry, float deltaTime);
    template <class Slot>
    void playSlot(Slot& slot, double position);
    template <class Slot>
    void advance(Slot& slot, double position);
    template <class Slot>
    void endStep(Slot& slot);
    template <class Slot>
    void finishSlot(Slot& slot);
    template <class Slot>
    void restartSlot(Slot& slot);
    [[nodiscard]] After after(const Playback& p) const;
    [[nodiscard]] bool parentHalted(const Playback& p) const;

    static double length(const TweenSlot& t) { return t.duration; }
    static double length(const SequenceSlot& q) { return q.duration; }
    static void begin(TweenSlot& tween);
    static void begin(SequenceSlot&) {}
    static void beginCycle(TweenSlot&, int) {}
    void beginCycle(SequenceSlot& sequence, int cycle);
    void render(SequenceSlot& sequence, int cycle, double seconds);
    static void renderAt(TweenSlot& tween, double position);
    void rewind(TweenSlot& tween);
    void rewind(SequenceSlot& sequence);
    void rewindSteps(SequenceSlot& sequence);

    TweenState& s_;
};

} // namespace engine
