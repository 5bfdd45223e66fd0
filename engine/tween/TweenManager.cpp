#include "engine/tween/TweenManager.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenGlide.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <type_traits>

namespace engine {
namespace {

constexpr std::size_t kFirstGrowth = 64;     // tweens, when used before init()
constexpr std::size_t kFirstSequences = 8;   // sequences, likewise
constexpr std::size_t kItemsPerSequence = 8; // steps reserved in every sequence slot
// Tweens created inside callbacks are set up in the same update; a chain of zero-length tweens
// each creating the next would never end, so the update stops setting up new ones after this many.
constexpr std::size_t kMaxSetUpsPerUpdate = 100000;

void reserveActive(TweenState& s) {
    s.active.reserve(s.tweens.capacity() + s.sequences.capacity());
    s.lanes.grow(2 * s.active.capacity()); // room for the lanes of a list that closed up a while
}

void growTweens(TweenState& s, std::size_t count) {
    s.tweens.reserve(count);
    s.listedAt.resize(s.tweens.capacity(), kNoSlot);
    s.plainSetters.reserve(s.tweens.capacity());
}

void growSequences(TweenState& s, std::size_t count) {
    std::size_t before = s.sequences.reserve(count);
    for (std::size_t i = before; i < s.sequences.capacity(); ++i)
        s.sequences[static_cast<uint32_t>(i)].items.reserve(kItemsPerSequence);
}

void recycleTween(TweenState& s, uint32_t index) {
    TweenSlot& t = s.tweens[index];
    uint32_t generation = t.play.generation + 1;
    t = TweenSlot{};
    t.play.generation = generation;
    s.tweens.release(index);
}

void recycleSequence(TweenState& s, uint32_t index) {
    SequenceSlot& q = s.sequences[index];
    for (const SequenceItem& item : q.items)
        if (item.tween != kNoSlot) recycleTween(s, item.tween);
    std::vector<SequenceItem> items = std::move(q.items); // keeps its room for the next sequence
    items.clear();
    uint32_t generation = q.play.generation + 1;
    q = SequenceSlot{};
    q.items = std::move(items);
    q.play.generation = generation;
    s.sequences.release(index);
}

Playback& playbackOf(TweenState& s, const EntryKey& e) {
    return e.sequence ? s.sequences[e.index].play : s.tweens[e.index].play;
}

// What the update does with an entry before stepping it: recycle it (killed since the last
// update), forget it (it now plays inside a sequence, or is stale), or step and keep it.
enum class EntryFate { Recycle, Forget, Keep };

EntryFate fateOf(TweenState& s, const EntryKey& e) {
    Playback& p = playbackOf(s, e);
    if (!p.inUse || p.generation != e.generation || p.parent != kNoSlot) return EntryFate::Forget;
    return p.killed ? EntryFate::Recycle : EntryFate::Keep;
}

void recycle(TweenState& s, const EntryKey& e) {
    if (e.sequence)
        recycleSequence(s, e.index);
    else
        recycleTween(s, e.index);
}

// Calls act(slot) for every tween and sequence playing on its own that existed when called (entries
// created by act's callbacks are left alone) and that match(slot); returns how many matched. match
// reads flags and settings only; a tween is settled before act may change it.
struct NoAction {
    void operator()(const auto&) const {}
};

template <class Match, class Act>
int forEachEntry(TweenState& s, Match&& match, Act&& act) {
    int reached = 0;
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const EntryKey e = s.active[i].key();
        if (e.sequence) {
            SequenceSlot* q = s.sequence(e.index, e.generation);
            if (!q || q->play.killed || q->play.parent != kNoSlot || !match(*q)) continue;
            act(*q);
        } else {
            TweenSlot* t = s.peekTween(e.index, e.generation);
            if (!t || t->play.killed || t->play.parent != kNoSlot || !match(*t)) continue;
            if constexpr (!std::is_same_v<std::decay_t<Act>, NoAction>) s.settle(e.index);
            act(*t);
        }
        ++reached;
    }
    return reached;
}

// Once the lanes left behind by entries that left the list are many, moves the lanes of those in it
// down to their positions (in order, so lanes still follow the list).
void packLanes(TweenState& s) {
    const std::size_t size = s.active.size();
    if (s.lanes.used - size <= size / 4 + 64) return;
    for (std::size_t at = 0; at < size; ++at) {
        ActiveEntry& e = s.active[at];
        s.lanes.move(e.lane, at);
        e.lane = static_cast<uint32_t>(at);
    }
    s.lanes.used = size;
}

// Drops the entry at `at` from the list being compacted.
void dropEntry(TweenState& s, std::size_t at) {
    const ActiveEntry& e = s.active[at];
    if (!e.sequence && s.listedAt[e.index] == at) s.listedAt[e.index] = kNoSlot;
}

template <class Slot>
void killSlot(TweenState& s, Slot& slot, bool complete) {
    if (complete)
        TweenPlayer(s).finish(slot);
    else
        slot.play.killed = true;
}

bool animates(const TweenState& /*state*/, const TweenSlot& t, const Object* target) {
    return t.target.object() == target;
}

bool animates(const TweenState& s, const SequenceSlot& q, const Object* target) {
    for (const SequenceItem& item : q.items)
        if (item.tween != kNoSlot && s.tweens[item.tween].target.object() == target) return true;
    return false;
}

} // namespace

namespace {

// Takes a free slot of a pool (doubling the pool when it is full) and lists it as playing.
template <class Pool, class Grow>
uint32_t newSlot(TweenState& s, Pool& pool, bool sequence, std::size_t firstGrowth, const char* what,
                 Grow grow) {
    if (!pool.hasFree()) {
        grow(std::max(firstGrowth, pool.capacity() * 2));
        reserveActive(s);
        log("TWEEN: capacity grown to ", pool.capacity(), " ", what);
    }
    uint32_t index = pool.acquire();
    Playback& p = pool[index].play;
    p.inUse = true;
    p.stamp = s.updateCount;
    ActiveEntry& entry = s.active.emplace_back();
    entry.lane = s.lanes.take();
    ++s.changes; // the list may have moved
    entry.index = index;
    entry.generation = p.generation;
    entry.sequence = sequence;
    if (!sequence) s.listedAt[index] = static_cast<uint32_t>(s.active.size() - 1);
    return index;
}

} // namespace

uint32_t newTweenSlot(TweenState& s) {
    return newSlot(s, s.tweens, false, kFirstGrowth, "tweens", [&s](std::size_t n) { growTweens(s, n); });
}

uint32_t newSequenceSlot(TweenState& s) {
    return newSlot(s, s.sequences, true, kFirstSequences, "sequences",
                   [&s](std::size_t n) { growSequences(s, n); });
}

TweenManager::TweenManager() : state_(std::make_unique<TweenState>()) {}
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::of(const Component& component) {
    return of(component.scene());
}

TweenManager& TweenManager::of(const Scene& scene) {
    if (TweenManager* manager = scene.system<TweenManager>()) return *manager;
    static TweenManager unregistered;
    static bool warned = false;
    if (!warned) {
        warned = true;
        log("TWEEN: no TweenManager is registered in this scene; its tweens will not play");
    }
    return unregistered;
}

void TweenManager::init(int tweenCapacity, int sequenceCapacity) {
    TweenState& s = *state_;
    const std::size_t tweensBefore = s.tweens.capacity(), sequencesBefore = s.sequences.capacity();
    growTweens(s, static_cast<std::size_t>(std::max(0, tweenCapacity)));
    growSequences(s, static_cast<std::size_t>(std::max(0, sequenceCapacity)));
    reserveActive(s);
    if (!s.initialised) {
        s.initialised = true;
        log("TWEEN: ready with room for ", s.tweens.capacity(), " tweens and ", s.sequences.capacity(),
            " sequences");
        return;
    }
    if (s.tweens.capacity() != tweensBefore) log("TWEEN: capacity grown to ", s.tweens.capacity(), " tweens");
    if (s.sequences.capacity() != sequencesBefore)
        log("TWEEN: capacity grown to ", s.sequences.capacity(), " sequences");
}

void TweenManager::update(float deltaTime) {
    TweenState& s = *state_;
    if (s.updating) {
        log("TWEEN: update() called from inside a tween callback; ignored");
        return;
    }
    s.updating = true;
    TweenPlayer player(s);
    const bool mayGlide = deltaTime >= 0; // a frame back in time (or NaN) is TweenPlayer's
    // One pass steps the entries and drops those killed before their turn (recycling their slots:
    // no step is running that could still use them); the list keeps its order. Entries killed
    // after their turn go in the next update's pass.
    const std::size_t cap = s.active.size() + kMaxSetUpsPerUpdate;
    std::size_t kept = 0, i = 0;
    for (;; ++i) {
        if (mayGlide) i = glideRun(s, player, i, cap, kept, deltaTime);
        if (i >= s.active.size()) break;
        if (i >= cap) {
            log("TWEEN: more than ", kMaxSetUpsPerUpdate,
                " tweens created in one update; the rest start next frame");
            break;
        }
        if (s.glidingAt(i)) s.settle(s.active[i].index);
        const EntryKey entry = s.active[i].key(); // a copy: callbacks may add entries and move the list
        const EntryFate fate = fateOf(s, entry);
        if (fate == EntryFate::Recycle) recycle(s, entry);
        if (fate != EntryFate::Keep) {
            dropEntry(s, i);
            continue;
        }
        player.step(entry, deltaTime);
        if (!entry.sequence) startGliding(s, i);
        s.moveEntry(i, kept++);
    }
    for (; i < s.active.size(); ++i)
        s.moveEntry(i, kept++);
    s.active.erase(s.active.begin() + static_cast<std::ptrdiff_t>(kept), s.active.end());
    packLanes(s);
    ++s.updateCount;
    s.updating = false;
}

Tween TweenManager::tweenHandle(uint32_t index) {
    return {this, index, state_->tweens[index].play.generation};
}

Sequence TweenManager::sequenceHandle(uint32_t index) {
    return {this, index, state_->sequences[index].play.generation};
}

Sequence TweenManager::sequence() {
    return sequenceHandle(newSequenceSlot(*state_));
}

int TweenManager::pause(std::string_view id) {
    const uint32_t key = state_->idKey(id, false);
    if (key == 0) return 0;
    return forEachEntry(
        *state_, [key](auto& slot) { return slot.play.id == key; },
        [](auto& slot) { slot.play.paused = true; });
}

int TweenManager::play(std::string_view id) {
    const uint32_t key = state_->idKey(id, false);
    if (key == 0) return 0;
    return forEachEntry(
        *state_, [key](auto& slot) { return slot.play.id == key; },
        [](auto& slot) { slot.play.paused = false; });
}

int TweenManager::kill(std::string_view id, bool complete) {
    const uint32_t key = state_->idKey(id, false);
    if (key == 0) return 0;
    TweenState& s = *state_;
    return forEachEntry(
        s, [key](auto& slot) { return slot.play.id == key; },
        [&s, complete](auto& slot) { killSlot(s, slot, complete); });
}

bool TweenManager::isTweening(std::string_view id) const {
    const uint32_t key = state_->idKey(id, false);
    if (key == 0) return false;
    return forEachEntry(
               *state_, [key](auto& slot) { return slot.play.id == key && !slot.play.complete; },
               NoAction{}) > 0;
}

int TweenManager::killTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    TweenState& s = *state_;
    return forEachEntry(
        s, [&s, target](auto& slot) { return animates(s, slot, target); },
        [&s, complete](auto& slot) { killSlot(s, slot, complete); });
}

void TweenManager::killAll(bool complete) {
    TweenState& s = *state_;
    forEachEntry(
        s, [](auto&) { return true; }, [&s, complete](auto& slot) { killSlot(s, slot, complete); });
}

std::size_t TweenManager::tweensInUse() const {
    return state_->tweens.inUse();
}
std::size_t TweenManager::sequencesInUse() const {
    return state_->sequences.inUse();
}
std::size_t TweenManager::tweenCapacity() const {
    return state_->tweens.capacity();
}
std::size_t TweenManager::sequenceCapacity() const {
    return state_->sequences.capacity();
}

} // namespace engine
