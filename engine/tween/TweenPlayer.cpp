#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
// A tiny loop length with a long frame would otherwise run its callbacks millions of times.
constexpr int kMaxLoopsPerStep = 1000;

bool linkDead(const TweenLink& link) {
    return link.bound() && !link.alive();
}

void clearPlayhead(Playback& p) {
    p.position = 0;
    p.cycle = 0;
    p.complete = false;
}

} // namespace

// ---- entry points ----

void TweenPlayer::step(const EntryKey& entry, float deltaTime) {
    if (entry.sequence)
        stepSlot(s_.sequences[entry.index], entry, deltaTime);
    else
        stepSlot(s_.tweens[entry.index], entry, deltaTime);
}

template <class Slot>
void TweenPlayer::stepSlot(Slot& slot, const EntryKey& entry, float deltaTime) {
    Playback& p = slot.play;
    if (!p.inUse || p.generation != entry.generation || p.killed || p.parent != kNoSlot || p.paused ||
        p.complete)
        return;
    if (!linksAlive(slot)) {
        p.killed = true; // its target is gone: dropped without callbacks
        return;
    }
    // The update of the frame that created (or restarted) it only sets it up.
    double dt = p.stamp == s_.updateCount ? 0.0 : deltaTime;
    playSlot(slot, p.position + dt);
}

void TweenPlayer::playTo(TweenSlot& tween, double position) {
    playSlot(tween, position);
}
void TweenPlayer::playTo(SequenceSlot& sequence, double position) {
    playSlot(sequence, position);
}
void TweenPlayer::finish(TweenSlot& tween) {
    finishSlot(tween);
}
void TweenPlayer::finish(SequenceSlot& sequence) {
    finishSlot(sequence);
}
void TweenPlayer::restart(TweenSlot& tween) {
    restartSlot(tween);
}
void TweenPlayer::restart(SequenceSlot& sequence) {
    restartSlot(sequence);
}

template <class Slot>
void TweenPlayer::playSlot(Slot& slot, double position) {
    Playback& p = slot.play;
    if (p.busy) return; // re-entry from its own callback: requests go through flags instead
    p.busy = true;
    advance(slot, position);
    endStep(slot);
}

template <class Slot>
void TweenPlayer::endStep(Slot& slot) {
    Playback& p = slot.play;
    p.busy = false;
    if (p.restartRequested) {
        p.restartRequested = false;
        if (!p.killed) restartSlot(slot);
    }
}

void TweenPlayer::finishStep(TweenSlot& tween) {
    // A gliding frame is a step inside one loop with no onUpdate: after the value is written only a
    // finish asked for meanwhile goes on (advance starts with it), as advance's own loop would.
    if (after(tween.play) == After::Finish) advance(tween, tween.play.position);
    endStep(tween);
}

void TweenPlayer::finishCrossing(TweenSlot& tween, int cycle, double seconds) {
    // advance's loop over ended loops, from after the render of the one that ended.
    Playback& p = tween.play;
    After a = after(p);
    if (a == After::Go) {
        tween.hooks.onStepComplete.run();
        a = after(p);
    }
    if (a == After::Go) {
        ++p.cycle;
        a = after(p);
    }
    if (a == After::Go) {
        render(tween, cycle, seconds);
        a = after(p);
    }
    if (a == After::Go) {
        tween.hooks.onUpdate.run();
        a = after(p);
    }
    if (a == After::Finish) advance(tween, p.position);
    endStep(tween);
}

template <class Slot>
void TweenPlayer::finishSlot(Slot& slot) {
    Playback& p = slot.play;
    if (p.killed) return;
    if (!linksAlive(slot)) {
        p.killed = true;
        return;
    }
    p.finishRequested = true;
    if (!p.busy) playSlot(slot, kForever); // when busy, the running step sees the flag
}

template <class Slot>
void TweenPlayer::restartSlot(Slot& slot) {
    Playback& p = slot.play;
    if (p.busy) {
        p.restartRequested = true;
        return;
    }
    rewind(slot);
    p.paused = false;
    p.stamp = s_.updateCount;
}

// ---- the playhead ----

bool TweenPlayer::parentHalted(const Playback& p) const {
    if (p.parent == kNoSlot) return false;
    const Playback& q = s_.sequences[p.parent].play;
    return q.killed || q.finishRequested || parentHalted(q);
}

TweenPlayer::After TweenPlayer::after(const Playback& p) const {
    if (p.killed || parentHalted(p)) return After::Stop;
    return p.finishRequested ? After::Finish : After::Go;
}

template <class Slot>
void TweenPlayer::advance(Slot& slot, double target) {
    Playback& p = slot.play;
    bool finishing = false;
    for (;;) {
        const double len = length(slot);
        if (p.finishRequested) {
            p.finishRequested = false;
            finishing = true;
            if (p.loops < 0) p.loops = p.cycle + 1; // endless: finish the loop being played
            target = kForever;
        }
        if (p.loops < 0 && len <= 0) p.loops = 1; // an endless loop of nothing would never end
        const bool endless = p.loops < 0;
        const double end = endless ? kForever : p.delay + p.loops * len;
        p.position = std::max(p.position, std::min(target, end));
        if (p.position + kTimeEpsilon < p.delay) return; // still waiting for the start delay
        if (!p.begun) {
            p.begun = true;
            begin(slot);
        }
        const double local = p.position - p.delay;
        const int last = endless ? INT_MAX : p.loops - 1;
        int k = last;
        if (len > 0) {
            // Most frames stay inside the loop being played; only a crossing needs the division.
            const bool sameLoop = local + kTimeEpsilon < (p.cycle + 1) * len;
            k = sameLoop ? p.cycle
                         : static_cast<int>(std::min<double>(std::floor((local + kTimeEpsilon) / len), last));
        }
        if (k - p.cycle > kMaxLoopsPerStep) p.cycle = k - kMaxLoopsPerStep;
        const bool finished = !endless && p.position + kTimeEpsilon >= end;

        After a = After::Go;
        while (a == After::Go && p.cycle < k) { // loops that ended during this step
            render(slot, p.cycle, len);
            if ((a = after(p)) != After::Go) break;
            slot.hooks.onStepComplete.run();
            if ((a = after(p)) != After::Go) break;
            ++p.cycle;
            beginCycle(slot, p.cycle);
            a = after(p);
        }
        if (a == After::Go) {
            render(slot, k, finished ? len : std::clamp(local - k * len, 0.0, len));
            a = after(p);
        }
        if (a == After::Go) {
            slot.hooks.onUpdate.run();
            a = after(p);
        }
        if (a == After::Go && finished && !p.complete) {
            p.complete = true;
            slot.hooks.onStepComplete.run();
            if ((a = after(p)) != After::Stop) {
                slot.hooks.onComplete.run(); // at the end already: a finish asked for meanwhile is this
                a = after(p);
            }
        }
        if (a == After::Stop) return;
        if (a == After::Finish && !p.complete) continue;
        if (p.finishRequested) { // asked for while completing: already done
            p.finishRequested = false;
            finishing = true;
        }
        if (finished && (finishing || (p.autoKill && p.parent == kNoSlot))) p.killed = true;
        return;
    }
}

// ---- sequences ----

void TweenPlayer::beginCycle(SequenceSlot& q, int cycle) {
    // Restart loops put every step back to its start (latest first, so earlier steps win on a
    // shared value); a yoyo turns round where it is.
    if (q.play.loopType == LoopType::Yoyo) {
        for (SequenceItem& item : q.items) {
            item.fired = false;
            if (item.tween != kNoSlot) clearPlayhead(s_.tweens[item.tween].play);
        }
        q.playhead = (cycle & 1) ? q.duration : 0.0;
        return;
    }
    rewindSteps(q);
}

void TweenPlayer::render(SequenceSlot& q, int cycle, double t) {
    if (q.play.loopType == LoopType::Yoyo && (cycle & 1)) {
        // Playing back: the steps the playhead passed since the last frame, latest first, so
        // that on a shared value the earlier step wins; no callbacks run.
        const double at = q.duration - t;
        for (size_t i = q.items.size(); i-- > 0;) {
            const SequenceItem& item = q.items[i];
            const bool passed =
                item.start <= q.playhead + kTimeEpsilon && item.start + item.span + kTimeEpsilon >= at;
            if (item.tween != kNoSlot && passed)
                renderAt(s_.tweens[item.tween], std::clamp(at - item.start, 0.0, item.span));
        }
        q.playhead = at;
        return;
    }
    q.playhead = t;
    for (SequenceItem& item : q.items) { // items do not change once the sequence has begun
        if (t + kTimeEpsilon < item.start) break;
        if (item.tween == kNoSlot) {
            if (item.fired) continue;
            item.fired = true;
            item.callback.run();
        } else {
            TweenSlot& child = s_.tweens[item.tween];
            if (child.play.complete) continue;
            playSlot(child, std::max(0.0, t - item.start));
        }
        if (after(q.play) != After::Go) return;
    }
}

void TweenPlayer::rewindSteps(SequenceSlot& q) {
    for (size_t i = q.items.size(); i-- > 0;) {
        SequenceItem& item = q.items[i];
        item.fired = false;
        if (item.tween != kNoSlot) rewind(s_.tweens[item.tween]);
    }
    q.playhead = 0;
}

void TweenPlayer::rewind(SequenceSlot& q) {
    rewindSteps(q);
    clearPlayhead(q.play);
}

bool TweenPlayer::linksAlive(const SequenceSlot& q) const {
    bool animates = false, hasCallbacks = false, liveCallback = false;
    for (const SequenceItem& item : q.items) {
        if (item.tween != kNoSlot) {
            const TweenLink& target = s_.tweens[item.tween].target;
            if (linkDead(target)) return false;
            animates = animates || target.bound();
        } else if (item.callback.fn) {
            hasCallbacks = true;
            liveCallback = liveCallback || !linkDead(item.callback.owner);
        }
    }
    return animates || !hasCallbacks || liveCallback;
}

// ---- single tweens ----

bool TweenPlayer::linksAlive(const TweenSlot& t) const {
    return !linkDead(t.target);
}

void TweenPlayer::begin(TweenSlot& t) {
    t.from = t.hasFrom ? t.fromValue : read(t);
    t.to = t.requested;
    if (t.channel == Channel::BlendScale) {
        t.from = {};
        t.applied = {};
        return;
    }
    if (t.relative) {
        for (int i = 0; i < t.dims; ++i)
            t.to.v[i] = t.from.v[i] + t.requested.v[i];
    } else if ((t.channel == Channel::Rotation || t.channel == Channel::LocalRotation) &&
               t.rotateMode == RotateMode::Shortest) {
        // Keep the end angles as asked and move the start so that each axis turns at most 180 degrees.
        for (int i = 0; i < 3; ++i)
            t.from.v[i] = t.to.v[i] - deltaAngle(t.from.v[i], t.to.v[i]);
    }
}

void TweenPlayer::renderAt(TweenSlot& t, double position) {
    if (!t.play.begun) return;
    const double local = std::max(0.0, position - t.play.delay);
    const int last = t.play.loops < 0 ? INT_MAX : t.play.loops - 1;
    int k = last;
    if (t.duration > 0) k = static_cast<int>(std::min<double>(std::floor(local / t.duration), last));
    render(t, k,
           std::clamp(local - k * static_cast<double>(t.duration), 0.0, static_cast<double>(t.duration)));
}

void TweenPlayer::rewind(TweenSlot& t) {
    renderAt(t, 0);
    clearPlayhead(t.play);
}

} // namespace engine
