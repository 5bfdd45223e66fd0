#include "engine/tween/TweenGlide.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Gliding stops this long (seconds) before a boundary: far more than the rounding of the sums of
// the playhead, so that every frame which might reach the boundary is left to TweenPlayer.
constexpr double kMargin = 1e-7;

bool glides(Channel channel) {
    return channel != Channel::Jump && channel != Channel::BlendScale && channel != Channel::ValueAlpha;
}

bool readyToGlide(const TweenSlot& t, const EntryKey& key) {
    const Playback& p = t.play;
    if (!p.inUse || p.generation != key.generation || p.parent != kNoSlot) return false;
    if (p.killed || p.paused || p.complete || !p.begun || p.busy || p.finishRequested || p.restartRequested)
        return false;
    if (p.position + kTimeEpsilon < p.delay) return false; // waiting for a restart's start delay
    return t.duration > 0 && t.ease != Ease::Custom && !t.hooks.onUpdate.fn && glides(t.channel);
}

// How far along its curve a tween is `seconds` into its loop, as TweenPlayer::render reckons it.
struct Progress {
    float eased;
    float offset; // incremental loops: the loop being played
};

inline Progress progressAt(const ActiveEntry& e, double seconds) {
    // 1 - u on the way back of a yoyo, without a branch: the way flips loop by loop and tween by
    // tween, which a branch would guess wrong half the time. (Only the sign of a zero u can differ,
    // and the curve maps both zeros to 0.)
    const double back = e.loopType == LoopType::Yoyo ? static_cast<double>(e.cycle & 1) : 0.0;
    const double u = back + (1.0 - 2.0 * back) * std::clamp(seconds * e.inverseDuration, 0.0, 1.0);
    return {TweenPlayer::easedProgress(e.ease, u),
            e.loopType == LoopType::Incremental ? static_cast<float>(e.cycle) : 0.0f};
}

// Writes the value at `progress` into what the entry's tween animates. False when its setter
// changed the tween through its handle (the entry is settled then).
inline bool writeValue(TweenState& s, std::size_t at, Object* target, Progress progress) {
    const ActiveEntry& e = s.active[at];
    TweenSlot& t = *e.slot;
    TweenValue v;
    v.v[0] = TweenPlayer::between(e.from, e.to, progress.eased, progress.offset);
    for (int i = 1; i < e.dims; ++i)
        v.v[i] = TweenPlayer::between(t.from.v[i], t.to.v[i], progress.eased, progress.offset);
    if (e.channel != Channel::Value) {
        if (target) TweenPlayer::writeTransform(*static_cast<SceneObject*>(target), e.channel, v);
        return true;
    }
    s.writing = e.key.index;
    if (const TweenSetter::Invoker setter = e.setter) {
        // Run from a copy on the stack: the list may move while the setter runs.
        alignas(void*) unsigned char capture[TweenSetter::kPlainSize];
        std::memcpy(capture, e.capture, sizeof capture);
        setter(capture, v); // may create tweens or change this one through its handle
        s.writing = kNoSlot;
        ActiveEntry& now = s.active[at];
        if (now.gliding) {
            std::memcpy(now.capture, capture, sizeof capture);
            return true;
        }
        t.set.restorePlain(capture);
        return false;
    }
    if (t.set) t.set(v); // may create tweens (moving the list) or change this one through its handle
    s.writing = kNoSlot;
    return s.active[at].gliding;
}

// The target or owner of a gliding entry; false when it was given one and it is gone.
inline bool resolveTarget(const ActiveEntry& e, Object*& target) {
    if (e.target.isNull()) {
        target = nullptr;
        return true;
    }
    target = HandleTable::resolve(e.target);
    return target != nullptr;
}

} // namespace

void startGliding(TweenState& s, std::size_t at) {
    ActiveEntry& e = s.active[at];
    const TweenSlot& t = *e.slot;
    if (!readyToGlide(t, e.key)) return;
    const Playback& p = t.play;
    // The first position at which the frame is TweenPlayer's: the end, or the end of the loop
    // being played when the end of each loop runs a callback.
    const double len = t.duration;
    const bool endless = p.loops < 0;
    double boundary = endless ? std::numeric_limits<double>::infinity() : p.delay + p.loops * len;
    if (t.hooks.onStepComplete.fn) boundary = std::min(boundary, p.delay + (p.cycle + 1) * len);
    const double limit = boundary - kTimeEpsilon - kMargin;
    if (!(p.position < limit)) return;
    e.position = p.position;
    e.inverseDuration = t.inverseDuration;
    e.limit = limit;
    e.target = t.target.handle();
    e.delay = p.delay;
    e.duration = t.duration;
    e.cycle = p.cycle;
    e.loopStart = p.cycle * len;
    e.loopEnd = (p.cycle + 1) * len;
    e.last = endless ? INT_MAX : p.loops - 1;
    e.from = t.from.v[0];
    e.to = t.to.v[0];
    e.ease = t.ease;
    e.channel = t.channel;
    e.loopType = p.loopType;
    e.dims = t.dims;
    e.setter = t.set.copyPlain(e.capture);
    e.gliding = true;
}

namespace {

// A frame that crosses from the loop being played into the next one (k): the end value of the
// loop that ended, then the value `seconds` into the next, as advance's loop over ended loops does.
// False when a setter changed the tween (the player then finishes the frame).
bool crossLoop(TweenState& s, TweenPlayer& player, std::size_t at, Object* target, int k, double seconds) {
    TweenSlot& slot = *s.active[at].slot;
    if (!writeValue(s, at, target, progressAt(s.active[at], s.active[at].duration))) {
        player.finishCrossing(slot, k, seconds);
        return false;
    }
    ActiveEntry& e = s.active[at];
    e.cycle = k;
    e.loopStart = k * static_cast<double>(e.duration);
    e.loopEnd = (k + 1) * static_cast<double>(e.duration);
    return true;
}

// One frame of a gliding entry, whatever it meets; false (the entry settled, nothing changed) when
// it is TweenPlayer's.
[[gnu::noinline]] bool glideOne(TweenState& s, TweenPlayer& player, std::size_t at, double deltaTime) {
    ActiveEntry& e = s.active[at];
    const double position = e.position + deltaTime;
    Object* target = nullptr;
    if (!(position < e.limit) || !resolveTarget(e, target)) {
        s.settle(e.key.index); // the end (or a loop end with a callback), or the target is gone
        return false;
    }
    // TweenPlayer::advance for a frame that stays in its loop or crosses into the next, term for term.
    const double len = e.duration;
    const double local = position - e.delay;
    int k = e.cycle;
    if (!(local + kTimeEpsilon < (e.cycle + 1) * len)) {
        k = static_cast<int>(std::min<double>(std::floor((local + kTimeEpsilon) / len), e.last));
        if (k != e.cycle + 1) {
            s.settle(e.key.index); // more than one loop in one frame
            return false;
        }
    }
    e.position = position;
    const double seconds = std::clamp(local - k * len, 0.0, len);
    if (k != e.cycle && !crossLoop(s, player, at, target, k, seconds)) return true;
    if (!writeValue(s, at, target, progressAt(s.active[at], seconds))) player.finishStep(*s.active[at].slot);
    return true;
}

// A frame planned ahead: the new playhead and progress of an entry that stays in its loop.
struct Planned {
    double position;
    Progress progress;
    bool inLoop; // false: the frame meets a boundary, glideOne plays it
};

// The same reckoning as glideOne's for a frame inside the loop, without touching anything: a
// short loop over many entries, so that the processor overlaps their chains of arithmetic.
inline Planned plan(const ActiveEntry& e, double deltaTime) {
    const double position = e.position + deltaTime;
    const double len = e.duration;
    const double local = position - e.delay;
    const bool inLoop = position < e.limit && local + kTimeEpsilon < e.loopEnd;
    return {position, progressAt(e, std::clamp(local - e.loopStart, 0.0, len)), inLoop};
}

constexpr std::size_t kBlock = 64;

} // namespace

std::size_t glideRun(TweenState& s, TweenPlayer& player, std::size_t at, std::size_t end, std::size_t& kept,
                     double deltaTime) {
    Planned planned[kBlock];
    for (;;) {
        // Plan the next block of gliding entries, then play it in order: a setter may change later
        // entries (they are settled then, and no longer gliding) or add entries after the block.
        const std::size_t blockEnd = std::min({end, s.active.size(), at + kBlock});
        std::size_t count = 0;
        while (at + count < blockEnd && s.active[at + count].gliding) {
            planned[count] = plan(s.active[at + count], deltaTime);
            ++count;
        }
        for (std::size_t i = 0; i < count; ++i, ++at) {
            ActiveEntry& e = s.active[at];
            if (!e.gliding) return at;
            Object* target = nullptr;
            if (planned[i].inLoop && resolveTarget(e, target)) {
                e.position = planned[i].position;
                if (!writeValue(s, at, target, planned[i].progress)) player.finishStep(*s.active[at].slot);
            } else if (!glideOne(s, player, at, deltaTime)) {
                return at;
            }
            s.moveEntry(at, kept++);
        }
        if (at >= std::min(end, s.active.size()) || !s.active[at].gliding) return at;
    }
}

} // namespace engine
