// Building sequences: placing tweens and callbacks on the timeline.

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

#include <algorithm>

namespace engine {
namespace {

// The sequence a handle names, if steps can still be added to it.
SequenceSlot* editable(TweenManager* manager, uint32_t index, uint32_t generation) {
    SequenceSlot* q = manager ? TweenAccess::state(*manager).sequence(index, generation) : nullptr;
    if (!q || q->play.killed) return nullptr;
    if (q->play.begun || q->play.position > 0) {
        log("TWEEN: steps cannot be added to a sequence that has started; ignored");
        return nullptr;
    }
    return q;
}

// Keeps the items sorted by start. The search finds the first item that starts later, so steps
// with equal starts stay in the order they were added: among starts 0, 1, 1, 2 a new step at 1
// goes to index 3.
void place(SequenceSlot& q, SequenceItem item) {
    auto at = std::upper_bound(q.items.begin(), q.items.end(), item.start,
                               [](double start, const SequenceItem& other) { return start < other.start; });
    q.duration = std::max(q.duration, item.start + item.span);
    // The start of the step placed last, which need not be the latest on the timeline; join reads
    // it.
    q.lastStart = item.start;
    q.items.insert(at, std::move(item));
}

}  // namespace

Sequence& Sequence::addTween(double start, const Tween& tween) {
    SequenceSlot* q = editable(manager_, index_, generation_);
    if (!q) return *this;
    // A tween of another manager counts as inactive, since its index and generation mean nothing
    // in this manager's state.
    TweenSlot* t = tween.manager_ == manager_ ? TweenAccess::state(*manager_).tween(tween.index_, tween.generation_)
                                              : nullptr;
    if (!t || t->play.killed) return *this;  // an inactive handle adds nothing
    if (t->play.parent != kNoSlot || t->play.begun || t->play.position > 0) {
        log("TWEEN: only a tween that has not started and is in no other sequence can be added to a sequence");
        return *this;
    }
    // The span below needs a finite count: with loops at -1, no delay and a duration of 2 it would
    // come out as -2.
    if (t->play.loops < 0) {
        log("TWEEN: an endless tween inside a sequence plays once");
        t->play.loops = 1;
    }
    t->play.parent = index_;
    // Once the parent is set, play() on the tween is refused, so a pause made earlier could not be
    // lifted through its handle.
    t->play.paused = false;
    SequenceItem item;
    item.start = std::max(0.0, start);
    // The delay counts once, the duration once a loop: 0.5 + 3 * 2 gives 6.5 seconds. setDelay and
    // setLoops are refused from now on, so the handle cannot make this stale.
    item.span = t->play.delay + t->play.loops * static_cast<double>(t->duration);
    item.tween = tween.index_;
    place(*q, std::move(item));
    return *this;
}

Sequence& Sequence::addCallback(double start, TweenLink owner, TweenCallback fn) {
    SequenceSlot* q = editable(manager_, index_, generation_);
    if (!q) return *this;
    SequenceItem item;
    item.start = std::max(0.0, start);
    item.callback.owner = owner;
    item.callback.fn = std::move(fn);
    place(*q, std::move(item));
    return *this;
}

Sequence& Sequence::insert(float atTime, Tween tween) { return addTween(atTime, tween); }

Sequence& Sequence::append(Tween tween) {
    SequenceSlot* q = editable(manager_, index_, generation_);
    return q ? addTween(q->duration, tween) : *this;
}

Sequence& Sequence::join(Tween tween) {
    SequenceSlot* q = editable(manager_, index_, generation_);
    return q ? addTween(q->lastStart, tween) : *this;
}

Sequence& Sequence::insertCallback(float atTime, TweenLink owner, TweenCallback fn) {
    return addCallback(atTime, owner, std::move(fn));
}

Sequence& Sequence::insertCallback(float atTime, TweenCallback fn) { return addCallback(atTime, {}, std::move(fn)); }

Sequence& Sequence::appendCallback(TweenLink owner, TweenCallback fn) {
    SequenceSlot* q = editable(manager_, index_, generation_);
    return q ? addCallback(q->duration, owner, std::move(fn)) : *this;
}

Sequence& Sequence::appendCallback(TweenCallback fn) { return appendCallback(TweenLink(), std::move(fn)); }

Sequence& Sequence::appendInterval(float seconds) {
    // Only the end moves, so the next append leaves a gap, while join still lines up with the step
    // before it. A negative interval counts as 0.
    if (SequenceSlot* q = editable(manager_, index_, generation_)) q->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    SequenceSlot* q = editable(manager_, index_, generation_);
    if (!q) return *this;
    const double shift = std::max(0.0f, seconds);
    // Every start moves by the same amount, so the items stay sorted; lastStart moves along so
    // that join still meets the same step.
    for (SequenceItem& item : q->items) item.start += shift;
    q->duration += shift;
    q->lastStart += shift;
    return *this;
}

}  // namespace engine
