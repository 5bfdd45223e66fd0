#include "engine/tween/TweenGlide.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/GlidePlan.h"

#include <algorithm>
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

// The progress of the gliding entry at `at` `seconds` into the loop being played, as
// TweenPlayer::render reckons it: 1 - u on the way back of a yoyo (as back + (1 - 2 back) u: only the
// sign of a zero u can differ from the player's, and every curve maps both zeros to 0).
inline Progress progressAt(const TweenState& s, std::size_t at, double seconds) {
    const GlideLanes& l = s.lanes;
    const std::size_t lane = s.active[at].lane;
    const double back = l.back[lane];
    const double u = back + (1.0 - 2.0 * back) * std::clamp(seconds * l.inverseDuration[lane], 0.0, 1.0);
    const bool incremental = s.active[at].loopType == LoopType::Incremental;
    return {TweenPlayer::easedProgress(easeOf(l.kind[lane]), u),
            incremental ? static_cast<float>(l.cycle[lane]) : 0.0f};
}

inline float firstAxis(const TweenState& s, std::size_t at, Progress progress) {
    const std::size_t lane = s.active[at].lane;
    return TweenPlayer::between(s.lanes.from[lane], s.lanes.to[lane], progress.eased, progress.offset);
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
    s.writingAt = at;
    if (e.plainSetter) {
        PlainSetters::Setter& setter = s.plainSetters[index];
        setter.call(setter.capture, v); // may create tweens or change this one through its handle
        s.writingAt = SIZE_MAX;
        if (s.glidingAt(at)) return true;
        s.tweens[index].set.restorePlain(setter.capture); // with what it changed after it was settled
        return false;
    }
    TweenSlot& t = s.tweens[index];
    if (t.set) t.set(v); // may create tweens (moving the list) or change this one through its handle
    s.writingAt = SIZE_MAX;
    return s.glidingAt(at);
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
    GlideLanes& l = s.lanes;
    const std::size_t lane = e.lane;
    l.position[lane] = p.position;
    l.inverseDuration[lane] = t.inverseDuration;
    l.limit[lane] = limit;
    l.target[lane] = t.target.handle();
    l.delay[lane] = p.delay;
    l.duration[lane] = t.duration;
    l.from[lane] = t.from.v[0];
    l.to[lane] = t.to.v[0];
    l.enterLoop(lane, p.cycle, p.loopType);
    e.loopType = p.loopType;
    e.channel = t.channel;
    e.dims = t.dims;
    PlainSetters::Setter& setter = s.plainSetters[e.index];
    setter.call = t.set.copyPlain(setter.capture);
    setter.runner = t.set.batchRunner();
    e.plainSetter = setter.call != nullptr;
    const bool batched = e.plainSetter && e.channel == Channel::Value && e.dims == 1;
    l.runner[lane] = batched ? setter.runner : nullptr;
    l.capture[lane] = setter.capture;
    l.kind[lane] = glideKind(t.ease);
}

namespace {

// A frame that crosses from the loop being played into the next one (k): the end value of the
// loop that ended, then the value `seconds` into the next, as advance's loop over ended loops does.
// False when a setter changed the tween (the player then finishes the frame).
bool crossLoop(TweenState& s, TweenPlayer& player, std::size_t at, Object* target, int k, double seconds) {
    const std::size_t lane = s.active[at].lane;
    const Progress end = progressAt(s, at, s.lanes.duration[lane]);
    if (!writeValue(s, at, target, end, firstAxis(s, at, end))) {
        player.finishCrossing(s.tweens[s.active[at].index], k, seconds);
        return false;
    }
    s.lanes.enterLoop(lane, k, s.active[at].loopType);
    return true;
}

// One frame of a gliding entry, whatever it meets; false (the entry settled, nothing changed) when
// it is TweenPlayer's.
[[gnu::noinline]] bool glideOne(TweenState& s, TweenPlayer& player, std::size_t at, double deltaTime) {
    GlideLanes& l = s.lanes; // its arrays may move when a setter creates tweens: indexed anew each time
    const std::size_t lane = s.active[at].lane;
    const double position = l.position[lane] + deltaTime;
    Object* target = nullptr;
    if (!(position < l.limit[lane]) || !resolveTarget(l.target[lane], target)) {
        s.settle(s.active[at].index); // the end (or a loop end with a callback), or the target is gone
        return false;
    }
    // TweenPlayer::advance for a frame that stays in its loop or crosses into the next, term for term.
    const double len = l.duration[lane];
    const double local = position - l.delay[lane];
    const int cycle = l.cycle[lane];
    int k = cycle;
    if (!(local + kTimeEpsilon < (cycle + 1) * len)) {
        // The player clamps the loop reached to the last one; the limit keeps a gliding playhead
        // inside the last loop, so the clamp never bites here.
        const double reached = std::floor((local + kTimeEpsilon) / len);
        k = cycle + 1;
        if (reached != k) {
            s.settle(s.active[at].index); // more than one loop in one frame
            return false;
        }
    }
    l.position[lane] = position;
    const double seconds = std::clamp(local - k * len, 0.0, len);
    if (k != cycle && !crossLoop(s, player, at, target, k, seconds)) return true;
    const Progress progress = progressAt(s, at, seconds);
    if (!writeValue(s, at, target, progress, firstAxis(s, at, progress)))
        player.finishStep(s.tweens[s.active[at].index]);
    return true;
}

// The length of the batch that can start at the entry of lane `lane` (place 0 of `inLoop`): the
// entries after it that stay in their loop and have a setter of the same type and the same target,
// up to `count`, and that still glide (always so while `settled` is false: nothing was settled
// since planning).
std::size_t batchLength(const GlideLanes& l, std::size_t lane, const bool* inLoop, std::size_t count,
                        bool settled) {
    const TweenSetter::Runner runner = l.runner[lane];
    const Handle target = l.target[lane];
    std::size_t n = 1;
    while (n < count && inLoop[n] && l.runner[lane + n] == runner && l.target[lane + n] == target &&
           (!settled || l.gliding(lane + n)))
        ++n;
    return n;
}

// How many lanes from `lane` on, at most `most`, glide with kind `kind`: eight at a time. Lanes
// follow the list's order, and the lanes of entries that left the list do not glide, so these are
// the lanes of as many entries in a row.
std::size_t runLength(const GlideLanes& l, std::size_t lane, std::size_t most, uint8_t kind) {
    const uint64_t eight = 0x0101010101010101u * kind;
    std::size_t n = 0;
    for (uint64_t bytes = 0; n + 8 <= most; n += 8) {
        std::memcpy(&bytes, &l.kind[lane + n], 8);
        if (bytes != eight) break;
    }
    while (n < most && l.kind[lane + n] == kind)
        ++n;
    return n;
}

// Keeps the next `count` entries from `at` on, moving them down to `kept` while the list closes.
void keepEntries(TweenState& s, std::size_t& at, std::size_t& kept, std::size_t count) {
    if (at == kept) { // nothing left the list before them: nothing moves
        at += count;
        kept += count;
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        s.moveEntry(at++, kept++);
}

} // namespace

std::size_t glideRun(TweenState& s, TweenPlayer& player, std::size_t at, std::size_t end, std::size_t& kept,
                     double deltaTime) {
    GlidePlan plan;
    GlideLanes& l = s.lanes;
    for (;;) {
        // Plan the next run of gliding entries of one curve, then play it in order: a setter may
        // change later entries (they are settled then, and no longer gliding) or add entries after
        // the run.
        const std::size_t blockEnd = std::min({end, s.active.size(), at + kGlideBlock});
        if (at >= blockEnd || !s.glidingAt(at)) return at;
        std::size_t lane = s.active[at].lane; // and lane + i for the entry at + i of the run
        const uint8_t kind = l.kind[lane];
        const std::size_t count = runLength(l, lane, blockEnd - at, kind);
        planGlides(l, kind, lane, count, deltaTime, plan);
        const uint64_t planned = s.changes;
        for (std::size_t i = 0; i < count;) {
            if (!l.gliding(lane)) return at;
            Object* target = nullptr;
            if (plan.inLoop[i] && l.runner[lane] && resolveTarget(l.target[lane], target)) {
                // A batch of setters of one type and target: their calls run in one loop, which
                // stops after a call that changed a tween, destroyed an object or grew the list.
                const std::size_t n = batchLength(l, lane, plan.inLoop + i, count - i, s.changes != planned);
                const std::size_t made =
                    l.runner[lane]({l.capture.data() + lane, plan.first + i, plan.position + i,
                                    l.position.data() + lane, n, at, &s.writingAt, &s.changes});
                s.writingAt = SIZE_MAX;
                keepEntries(s, at, kept, made - 1);
                i += made;
                lane += made - 1;
                if (!l.gliding(lane)) {
                    // Its setter changed it through its handle: it was settled meanwhile.
                    const uint32_t last = s.active[at].index;
                    TweenSlot& slot = s.tweens[last];
                    slot.set.restorePlain(s.plainSetters[last].capture);
                    player.finishStep(slot);
                }
                keepEntries(s, at, kept, 1);
                ++lane;
                continue;
            }
            if (plan.inLoop[i] && resolveTarget(l.target[lane], target)) {
                l.position[lane] = plan.position[i];
                const bool incremental = s.active[at].loopType == LoopType::Incremental;
                const Progress progress{plan.eased[i],
                                        incremental ? static_cast<float>(l.cycle[lane]) : 0.0f};
                if (!writeValue(s, at, target, progress, plan.first[i]))
                    player.finishStep(s.tweens[s.active[at].index]);
            } else if (!glideOne(s, player, at, deltaTime)) {
                return at;
            }
            keepEntries(s, at, kept, 1);
            ++lane;
            ++i;
        }
        if (at >= std::min(end, s.active.size()) || !s.glidingAt(at)) return at;
    }
}

} // namespace engine
