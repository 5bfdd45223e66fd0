#include "engine/tween/TweenGlide.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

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

// std::clamp to [lo, hi] as two selects the processor does without a branch: the same result for
// every input, NaN and signed zeros included (max(v, lo) is v < lo ? lo : v, min(m, hi) is
// hi < m ? hi : m).
inline double clampSelect(double v, double lo, double hi) {
    return std::min(std::max(v, lo), hi);
}

// TweenPlayer::render's progress for a loop type and curve known to the compiler (a block of
// entries that share them), or read from the entry.
template <LoopType kLoop, Ease kEase>
inline Progress progressOf(const ActiveEntry& e, double seconds) {
    // 1 - u on the way back of a yoyo, without a branch: the way flips loop by loop and tween by
    // tween, which a branch would guess wrong half the time. (Only the sign of a zero u can differ,
    // and the curve maps both zeros to 0.)
    const double back = kLoop == LoopType::Yoyo ? static_cast<double>(e.cycle & 1) : 0.0;
    const double u = back + (1.0 - 2.0 * back) * clampSelect(seconds * e.inverseDuration, 0.0, 1.0);
    // TweenPlayer::easedProgress, with the curve reckoned whatever u is and the ends selected after.
    const float curve = evaluateEase(kEase, static_cast<float>(u));
    const float eased = u <= 0 ? 0.0f : u >= 1 ? 1.0f : curve;
    return {eased, kLoop == LoopType::Incremental ? static_cast<float>(e.cycle) : 0.0f};
}

inline Progress progressAt(const ActiveEntry& e, double seconds) {
    const double back = e.loopType == LoopType::Yoyo ? static_cast<double>(e.cycle & 1) : 0.0;
    const double u = back + (1.0 - 2.0 * back) * clampSelect(seconds * e.inverseDuration, 0.0, 1.0);
    return {TweenPlayer::easedProgress(e.ease, u),
            e.loopType == LoopType::Incremental ? static_cast<float>(e.cycle) : 0.0f};
}

inline float firstAxis(const ActiveEntry& e, Progress progress) {
    return TweenPlayer::between(e.from, e.to, progress.eased, progress.offset);
}

// Writes the value at `progress` (`first` on the first axis) into what the entry's tween animates.
// False when its setter changed the tween through its handle (the entry is settled then).
inline bool writeValue(TweenState& s, std::size_t at, Object* target, Progress progress, float first) {
    const ActiveEntry& e = s.active[at];
    const uint32_t index = e.index;
    TweenValue v;
    v.v[0] = first;
    if (e.dims > 1) {
        const TweenSlot& t = s.tweens[index];
        for (int i = 1; i < e.dims; ++i)
            v.v[i] = TweenPlayer::between(t.from.v[i], t.to.v[i], progress.eased, progress.offset);
    }
    if (e.channel != Channel::Value) {
        if (target) TweenPlayer::writeTransform(*static_cast<SceneObject*>(target), e.channel, v);
        return true;
    }
    s.writing = index;
    if (e.plainSetter) {
        PlainSetters::Setter& setter = s.plainSetters[index];
        setter.call(setter.capture, v); // may create tweens or change this one through its handle
        s.writing = kNoSlot;
        if (s.active[at].gliding) return true;
        s.tweens[index].set.restorePlain(setter.capture); // with what it changed after it was settled
        return false;
    }
    TweenSlot& t = s.tweens[index];
    if (t.set) t.set(v); // may create tweens (moving the list) or change this one through its handle
    s.writing = kNoSlot;
    return s.active[at].gliding;
}

// The target or owner of a gliding entry; false when it was given one and it is gone.
inline bool resolveTarget(Handle handle, Object*& target) {
    if (handle.isNull()) {
        target = nullptr;
        return true;
    }
    target = HandleTable::resolve(handle);
    return target != nullptr;
}

} // namespace

void startGliding(TweenState& s, std::size_t at) {
    ActiveEntry& e = s.active[at];
    const TweenSlot& t = s.tweens[e.index];
    if (!readyToGlide(t, e.key())) return;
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
    e.from = t.from.v[0];
    e.to = t.to.v[0];
    e.ease = t.ease;
    e.channel = t.channel;
    e.loopType = p.loopType;
    e.dims = t.dims;
    PlainSetters::Setter& setter = s.plainSetters[e.index];
    setter.call = t.set.copyPlain(setter.capture);
    setter.runner = t.set.batchRunner();
    e.plainSetter = setter.call != nullptr;
    e.gliding = true;
}

namespace {

// A frame that crosses from the loop being played into the next one (k): the end value of the
// loop that ended, then the value `seconds` into the next, as advance's loop over ended loops does.
// False when a setter changed the tween (the player then finishes the frame).
bool crossLoop(TweenState& s, TweenPlayer& player, std::size_t at, Object* target, int k, double seconds) {
    const ActiveEntry& ended = s.active[at];
    const Progress end = progressAt(ended, ended.duration);
    if (!writeValue(s, at, target, end, firstAxis(ended, end))) {
        player.finishCrossing(s.tweens[ended.index], k, seconds);
        return false;
    }
    s.active[at].cycle = k;
    return true;
}

// One frame of a gliding entry, whatever it meets; false (the entry settled, nothing changed) when
// it is TweenPlayer's.
[[gnu::noinline]] bool glideOne(TweenState& s, TweenPlayer& player, std::size_t at, double deltaTime) {
    ActiveEntry& e = s.active[at];
    const double position = e.position + deltaTime;
    Object* target = nullptr;
    if (!(position < e.limit) || !resolveTarget(e.target, target)) {
        s.settle(e.index); // the end (or a loop end with a callback), or the target is gone
        return false;
    }
    // TweenPlayer::advance for a frame that stays in its loop or crosses into the next, term for term.
    const double len = e.duration;
    const double local = position - e.delay;
    int k = e.cycle;
    if (!(local + kTimeEpsilon < (e.cycle + 1) * len)) {
        // The player clamps the loop reached to the last one; the limit keeps a gliding playhead
        // inside the last loop, so the clamp never bites here.
        const double reached = std::floor((local + kTimeEpsilon) / len);
        k = e.cycle + 1;
        if (reached != k) {
            s.settle(e.index); // more than one loop in one frame
            return false;
        }
    }
    e.position = position;
    const double seconds = std::clamp(local - k * len, 0.0, len);
    if (k != e.cycle && !crossLoop(s, player, at, target, k, seconds)) return true;
    const ActiveEntry& now = s.active[at];
    const Progress progress = progressAt(now, seconds);
    if (!writeValue(s, at, target, progress, firstAxis(now, progress)))
        player.finishStep(s.tweens[now.index]);
    return true;
}

// A frame planned ahead: the new playhead and progress of an entry that stays in its loop.
struct Planned {
    double position;
    Progress progress;
    float first;                 // the value of the first axis
    bool inLoop;                 // false: the frame meets a boundary, glideOne plays it
    TweenSetter::Runner batched; // a frame inside its loop of one float through a plain setter
};

// The same reckoning as glideOne's for a frame inside the loop, without touching anything.
template <LoopType kLoop, Ease kEase>
inline Planned plan(const ActiveEntry& e, double deltaTime) {
    const double position = e.position + deltaTime;
    const double len = e.duration;
    const double local = position - e.delay;
    const bool inLoop = position < e.limit && local + kTimeEpsilon < (e.cycle + 1) * len;
    const Progress progress = progressOf<kLoop, kEase>(e, clampSelect(local - e.cycle * len, 0.0, len));
    return {position, progress, firstAxis(e, progress), inLoop, nullptr};
}

// Plans the gliding entries from `at` on that share the loop type and curve of the first, up to
// `end`; returns how many. A short loop without a branch on either, so that the processor
// overlaps the entries' chains of arithmetic.
template <LoopType kLoop, Ease kEase>
std::size_t planBlock(TweenState& s, std::size_t at, std::size_t end, double deltaTime, Planned* planned,
                      SetterCall* calls) {
    std::size_t count = 0;
    for (; at + count < end; ++count) {
        const ActiveEntry& e = s.active[at + count];
        if (!e.gliding || e.loopType != kLoop || e.ease != kEase) break;
        Planned& p = planned[count];
        p = plan<kLoop, kEase>(e, deltaTime);
        if (p.inLoop && e.plainSetter && e.channel == Channel::Value && e.dims == 1) {
            PlainSetters::Setter& setter = s.plainSetters[e.index];
            p.batched = setter.runner;
            calls[count] = {setter.capture, p.position, e.index, p.first};
        }
    }
    return count;
}

using BlockPlanner = std::size_t (*)(TweenState&, std::size_t, std::size_t, double, Planned*, SetterCall*);
constexpr std::size_t kEases = static_cast<std::size_t>(Ease::Custom); // the built-in curves

template <LoopType kLoop, std::size_t... kEase>
constexpr std::array<BlockPlanner, kEases> plannersOf(std::index_sequence<kEase...>) {
    return {&planBlock<kLoop, static_cast<Ease>(kEase)>...};
}

// By loop type and curve.
constexpr std::array<std::array<BlockPlanner, kEases>, 3> kPlanners = {
    plannersOf<LoopType::Restart>(std::make_index_sequence<kEases>{}),
    plannersOf<LoopType::Yoyo>(std::make_index_sequence<kEases>{}),
    plannersOf<LoopType::Incremental>(std::make_index_sequence<kEases>{}),
};

constexpr std::size_t kBlock = 64;

// The length of the batch that can start at entry `at` (planned[0]): the entries after it that
// are batched with the same runner and target, up to `count`.
std::size_t batchLength(const TweenState& s, std::size_t at, const Planned* planned, std::size_t count) {
    const ActiveEntry& first = s.active[at];
    std::size_t n = 1;
    while (n < count && planned[n].batched == planned[0].batched) {
        const ActiveEntry& e = s.active[at + n];
        if (!e.gliding || !(e.target == first.target)) break;
        ++n;
    }
    return n;
}

} // namespace

std::size_t glideRun(TweenState& s, TweenPlayer& player, std::size_t at, std::size_t end, std::size_t& kept,
                     double deltaTime) {
    Planned planned[kBlock];
    SetterCall calls[kBlock];
    for (;;) {
        // Plan the next block of gliding entries, then play it in order: a setter may change later
        // entries (they are settled then, and no longer gliding) or add entries after the block.
        const std::size_t blockEnd = std::min({end, s.active.size(), at + kBlock});
        if (at >= blockEnd || !s.active[at].gliding) return at;
        const ActiveEntry& head = s.active[at];
        const std::size_t count =
            kPlanners[static_cast<std::size_t>(head.loopType)][static_cast<std::size_t>(head.ease)](
                s, at, blockEnd, deltaTime, planned, calls);
        for (std::size_t i = 0; i < count;) {
            ActiveEntry& e = s.active[at];
            if (!e.gliding) return at;
            Object* target = nullptr;
            if (planned[i].batched && resolveTarget(e.target, target)) {
                // A batch of setters of one type and target: their calls run in one loop, which
                // stops after a call that changed a tween, destroyed an object or grew the list.
                const std::size_t n = batchLength(s, at, planned + i, count - i);
                const std::size_t made =
                    planned[i].batched({calls + i, n, &e.position, sizeof(ActiveEntry) / sizeof(double),
                                        &s.writing, &s.changes});
                s.writing = kNoSlot;
                for (std::size_t k = 0; k + 1 < made; ++k)
                    s.moveEntry(at++, kept++);
                i += made;
                const uint32_t last = s.active[at].index;
                if (!s.active[at].gliding) {
                    // Its setter changed it through its handle: it was settled meanwhile.
                    TweenSlot& slot = s.tweens[last];
                    slot.set.restorePlain(s.plainSetters[last].capture);
                    player.finishStep(slot);
                }
                s.moveEntry(at++, kept++);
                continue;
            }
            if (planned[i].inLoop && resolveTarget(e.target, target)) {
                e.position = planned[i].position;
                if (!writeValue(s, at, target, planned[i].progress, planned[i].first))
                    player.finishStep(s.tweens[s.active[at].index]);
            } else if (!glideOne(s, player, at, deltaTime)) {
                return at;
            }
            s.moveEntry(at++, kept++);
            ++i;
        }
        if (at >= std::min(end, s.active.size()) || !s.active[at].gliding) return at;
    }
}

} // namespace engine
