/*
 * Turns calls on a Tween or Sequence handle into changes and reads of the slot that its index and
 * generation name in the manager's state. When no slot is found, setters do nothing and still
 * return the handle, so chains go on, and queries answer false or 0. Changes reach a tween through
 * lookup, which settles a glide first; queries go through peek, which leaves it gliding. Delay,
 * loops, pause, play, restart and kill are refused for a tween inside a sequence, whose timing
 * belongs to the sequence. Restarting and finishing are handed to TweenPlayer, while the other
 * calls touch the slot directly.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <type_traits>

namespace engine {
namespace {

// The slot a handle names, for changing it (a gliding tween is settled first).
template <class Self>
auto* lookup(TweenManager* manager, uint32_t index, uint32_t generation) {
    if constexpr (std::is_same_v<Self, Tween>) {
        return manager ? TweenAccess::state(*manager).tween(index, generation)
                       : static_cast<TweenSlot*>(nullptr);
    } else {
        return manager ? TweenAccess::state(*manager).sequence(index, generation)
                       : static_cast<SequenceSlot*>(nullptr);
    }
}

// The same for reading its flags and settings: a gliding tween keeps gliding.
template <class Self>
auto* peek(TweenManager* manager, uint32_t index, uint32_t generation) {
    if constexpr (std::is_same_v<Self, Tween>) {
        return manager ? TweenAccess::state(*manager).peekTween(index, generation)
                       : static_cast<TweenSlot*>(nullptr);
    } else {
        return lookup<Self>(manager, index, generation);
    }
}

// The playhead in a tween's slot is stale while it glides, so the state is asked by index; a
// sequence's own playhead is read as it stands.
double positionOf(TweenManager& manager, uint32_t index, const TweenSlot&) {
    return TweenAccess::state(manager).positionOf(index);
}
double positionOf(TweenManager&, uint32_t, const SequenceSlot& q) {
    return q.play.position;
}

// True means the caller must leave the slot alone; the refusal is already logged. It reads the
// slot's playback, so callers test the slot for null first.
bool nested(const Playback& p, const char* operation) {
    if (p.parent == kNoSlot) return false;
    log("TWEEN: ", operation, " of a tween inside a sequence is ignored; use the sequence");
    return true;
}

bool parentActive(TweenManager& manager, const Playback& p) {
    if (p.parent == kNoSlot) return true;
    const Playback& q = TweenAccess::state(manager).sequences[p.parent].play;
    // A paused or completed parent still counts as active; parentPlaying is the stricter test.
    return !q.killed;
}

bool parentPlaying(TweenManager& manager, const Playback& p) {
    if (p.parent == kNoSlot) return true;
    const Playback& q = TweenAccess::state(manager).sequences[p.parent].play;
    return !q.killed && !q.paused && !q.complete;
}

void setHook(BoundCallback& hook, const Playback& p, TweenLink owner, TweenCallback fn) {
    // Storing a new callable replaces the one held, which may be the one running now, so the whole
    // step is closed to changes, whichever hook is meant.
    if (p.busy) {
        log("TWEEN: a callback cannot be replaced from inside the tween's own step; ignored");
        return;
    }
    hook.owner = owner;
    hook.fn = std::move(fn);
}

} // namespace

// ---- controls shared by tweens and sequences ----

template <class Self>
Self& TweenControls<Self>::setDelay(float seconds) {
    auto* slot = lookup<Self>(manager_, index_, generation_);
    if (slot && !nested(slot->play, "setDelay")) slot->play.delay = std::max(0.0f, seconds);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::setLoops(int count, LoopType type) {
    auto* slot = lookup<Self>(manager_, index_, generation_);
    if (slot && !nested(slot->play, "setLoops")) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1: -5 gives -1, 0 gives
        // 1, 3 stays 3.
        slot->play.loops = count < 0 ? -1 : std::max(1, count);
        slot->play.loopType = type;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::setId(std::string_view id) {
    if (auto* slot = lookup<Self>(manager_, index_, generation_))
        slot->play.id = TweenAccess::state(*manager_).idKey(id, true);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::setAutoKill(bool autoKill) {
    if (auto* slot = lookup<Self>(manager_, index_, generation_)) slot->play.autoKill = autoKill;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::onComplete(TweenCallback fn) {
    return onComplete(TweenLink(), std::move(fn));
}

template <class Self>
Self& TweenControls<Self>::onComplete(TweenLink owner, TweenCallback fn) {
    if (auto* slot = lookup<Self>(manager_, index_, generation_))
        setHook(slot->hooks.onComplete, slot->play, owner, std::move(fn));
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::onStepComplete(TweenCallback fn) {
    return onStepComplete(TweenLink(), std::move(fn));
}

template <class Self>
Self& TweenControls<Self>::onStepComplete(TweenLink owner, TweenCallback fn) {
    if (auto* slot = lookup<Self>(manager_, index_, generation_))
        setHook(slot->hooks.onStepComplete, slot->play, owner, std::move(fn));
    return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenControls<Self>::onUpdate(TweenCallback fn) {
    return onUpdate(TweenLink(), std::move(fn));
}

template <class Self>
Self& TweenControls<Self>::onUpdate(TweenLink owner, TweenCallback fn) {
    if (auto* slot = lookup<Self>(manager_, index_, generation_))
        setHook(slot->hooks.onUpdate, slot->play, owner, std::move(fn));
    return static_cast<Self&>(*this);
}

template <class Self>
void TweenControls<Self>::pause() {
    auto* slot = lookup<Self>(manager_, index_, generation_);
    if (slot && !nested(slot->play, "pause")) slot->play.paused = true;
}

template <class Self>
void TweenControls<Self>::play() {
    auto* slot = lookup<Self>(manager_, index_, generation_);
    // Lifts the pause and nothing else: a tween that has completed keeps its complete flag, so
    // isPlaying stays false for it until it is restarted.
    if (slot && !nested(slot->play, "play")) slot->play.paused = false;
}

template <class Self>
void TweenControls<Self>::restart() {
    auto* slot = lookup<Self>(manager_, index_, generation_);
    if (slot && !slot->play.killed && !nested(slot->play, "restart"))
        TweenPlayer(TweenAccess::state(*manager_)).restart(*slot);
}

template <class Self>
void TweenControls<Self>::kill(bool complete) {
    auto* slot = lookup<Self>(manager_, index_, generation_);
    // The killed flag is tested before nested, so a repeated kill stays silent. It also means that
    // kill(true) after kill(false) does not finish the tween. A killed slot can still be found by
    // its handle, which is why the queries test the flag as well as null.
    if (!slot || slot->play.killed || nested(slot->play, "kill")) return;
    if (complete)
        TweenPlayer(TweenAccess::state(*manager_)).finish(*slot);
    else
        slot->play.killed = true;
}

template <class Self>
bool TweenControls<Self>::isActive() const {
    auto* slot = peek<Self>(manager_, index_, generation_);
    // A tween in a sequence refuses its own kill, so the parent's flag has to be asked as well.
    return slot && !slot->play.killed && parentActive(*manager_, slot->play);
}

template <class Self>
bool TweenControls<Self>::isPlaying() const {
    auto* slot = peek<Self>(manager_, index_, generation_);
    return slot && !slot->play.killed && !slot->play.paused && !slot->play.complete &&
           parentPlaying(*manager_, slot->play);
}

template <class Self>
bool TweenControls<Self>::isComplete() const {
    auto* slot = peek<Self>(manager_, index_, generation_);
    return slot && !slot->play.killed && slot->play.complete;
}

template <class Self>
float TweenControls<Self>::elapsed() const {
    auto* slot = peek<Self>(manager_, index_, generation_);
    if (!slot) return 0.0f;
    // Time after the delay, 0 while still waiting: with a delay of 1, position 0.4 gives 0 and
    // position 6 gives 5. It is not wrapped at loops, so it can exceed duration(). The subtraction
    // is done in double and narrowed last.
    return static_cast<float>(std::max(0.0, positionOf(*manager_, index_, *slot) - slot->play.delay));
}

template <class Self>
float TweenControls<Self>::duration() const {
    auto* slot = peek<Self>(manager_, index_, generation_);
    // For a tween this is the length of one loop, without delay or repeats; for a sequence it is
    // the end of its timeline, intervals included.
    return slot ? static_cast<float>(slot->duration) : 0.0f;
}

// The member templates are defined in this file alone, so both handle types are instantiated for
// other files to link against. These lines must stay below the definitions, or the members defined
// later would be left out.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---- tween settings ----

Tween& Tween::setEase(Ease ease) {
    if (TweenSlot* t = lookup<Tween>(manager_, index_, generation_)) t->ease = ease;
    return *this;
}

Tween& Tween::setEase(EaseCurve curve) {
    if (TweenSlot* t = lookup<Tween>(manager_, index_, generation_)) {
        // Chosen before the curve is moved away, while it can still be tested. An empty curve
        // brings back the default ease.
        t->ease = curve ? Ease::Custom : kDefaultEase;
        t->curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (TweenSlot* t = lookup<Tween>(manager_, index_, generation_)) t->relative = relative;
    return *this;
}

Tween& Tween::from(float value) {
    // All value types share one four-part store; the parts a float does not use are 0.
    return from(Color(value, 0, 0, 0));
}
Tween& Tween::from(Vec3 value) {
    return from(Color(value.x, value.y, value.z, 0));
}

Tween& Tween::from(Color value) {
    if (TweenSlot* t = lookup<Tween>(manager_, index_, generation_)) {
        t->fromValue = TweenValue::of(value);
        // The flag tells a start value of 0 from no start value given.
        t->hasFrom = true;
    }
    return *this;
}

} // namespace engine
