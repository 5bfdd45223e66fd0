#pragma once
// Internal to engine/tween: the slots behind tween and sequence handles, the pools that hold them,
// and the manager's state. Nothing outside engine/tween includes this file.
//
// Slots live in chunks that never move, so a callback may create tweens (growing a pool) while the
// player holds a reference to the slot whose callback is running. Killed slots go back to their pool
// only in TweenManager::update(), when no step is running, so no slot is reused within the step
// that killed it.
//
// Two places hold a tween. Its slot (cold, large: settings, callbacks, getter and setter) is what
// handles and TweenPlayer work on. Its entry in the active list (hot, small, dense in creation
// order) is what the update walks; while the tween glides (TweenGlide.h) its lanes beside the entry
// (GlideLanes.h) carry its playhead and what a frame inside a loop needs, so that such frames never
// touch the slot.

#include "engine/core/Handle.h"
#include "engine/tween/GlideLanes.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

inline constexpr uint32_t kNoSlot = UINT32_MAX;
// Playheads within this many seconds of a boundary count as having reached it, so that float frame
// times summing to 0.8499999 still end a 0.85 s timeline in the frame they should.
inline constexpr double kTimeEpsilon = 1e-5;

// What a tween writes.
enum class Channel : uint8_t {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalX,
    LocalY,
    LocalZ,
    Jump,
    Scale,
    BlendScale,
    Rotation,
    LocalRotation,
    Value,      // through a setter, 1 to 4 floats
    ValueAlpha, // the alpha of a colour through a getter and setter
};

// True for channels that write a scene object's transform.
[[nodiscard]] inline bool writesTransform(Channel c) {
    return c < Channel::Value;
}

struct BoundCallback {
    TweenLink owner;
    TweenCallback fn;
    // Runs the callback unless its owner has been destroyed.
    void run() const {
        if (fn && (!owner.bound() || owner.alive())) fn();
    }
};

struct Hooks {
    BoundCallback onComplete, onStepComplete, onUpdate;
};

// Where a tween's or a sequence's playhead is and how it loops. Shared by both kinds of slot.
struct Playback {
    uint32_t generation = 1;
    uint32_t stamp = 0;        // manager update count when created or restarted: that update only sets up
    uint32_t parent = kNoSlot; // the sequence that drives this tween, if any
    uint32_t id = 0;           // interned id; 0 for none
    double position = 0;       // seconds played, start delay included
    float delay = 0;
    int loops = 1; // -1: endless
    int cycle = 0; // the loop being played
    LoopType loopType = LoopType::Restart;
    bool inUse = false;
    bool killed = false;
    bool paused = false;
    bool autoKill = true;
    bool begun = false; // start values taken
    bool complete = false;
    bool busy = false;             // its step is running (one of its callbacks is on the stack)
    bool finishRequested = false;  // kill(complete = true) from inside its own step
    bool restartRequested = false; // restart() from inside its own step
};

// alignas(64): the setter, which a gliding tween of a value still calls every frame unless it is
// plain bytes, starts a cache line.
struct alignas(64) TweenSlot {
    TweenSetter set;
    Playback play;
    float duration = 0;
    double inverseDuration = 0; // 1 / duration (0 for none): a product per frame, not a division
    Channel channel = Channel::Value;
    Ease ease = kDefaultEase;
    RotateMode rotateMode = RotateMode::Shortest;
    uint8_t dims = 1;
    bool relative = false;
    bool hasFrom = false;
    int jumps = 0;
    float jumpPower = 0;
    TweenValue from, to;  // the interpolated ends, set when the tween begins
    TweenLink target;     // the scene object, or the owner of the getter and setter
    TweenValue applied;   // BlendScale: how much of the delta has been added so far
    TweenValue requested; // the end value as asked for
    TweenValue fromValue; // from(), when hasFrom
    TweenGetter get;
    EaseCurve curve;
    Hooks hooks;
};

struct SequenceItem {
    double start = 0;
    double span = 0;          // seconds the step takes, its own delay and loops included
    uint32_t tween = kNoSlot; // kNoSlot: a callback
    bool fired = false;       // the callback ran in this loop
    BoundCallback callback;
};

struct SequenceSlot {
    Playback play;
    double duration = 0;             // length of the timeline
    double lastStart = 0;            // start of the step added last (join)
    double playhead = 0;             // timeline position last rendered in this loop
    std::vector<SequenceItem> items; // sorted by start; equal starts in the order added
    Hooks hooks;
};

// Slots of one kind in chunks that never move. Growing adds a chunk; indexes stay valid.
template <class T>
class SlotPool {
public:
    // Grows to at least `count` slots; returns the capacity before.
    std::size_t reserve(std::size_t count) {
        std::size_t before = slots_.size();
        if (count <= before) return before;
        std::size_t added = count - before;
        chunks_.push_back(std::make_unique<T[]>(added));
        slots_.reserve(count);
        free_.reserve(count);
        for (std::size_t i = 0; i < added; ++i)
            slots_.push_back(&chunks_.back()[i]);
        for (std::size_t i = count; i > before; --i)
            free_.push_back(static_cast<uint32_t>(i - 1));
        return before;
    }
    [[nodiscard]] bool hasFree() const { return !free_.empty(); }
    // Takes a free slot; there must be one (hasFree).
    uint32_t acquire() {
        uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    void release(uint32_t index) { free_.push_back(index); }
    [[nodiscard]] bool contains(uint32_t index) const { return index < slots_.size(); }
    T& operator[](uint32_t index) { return *slots_[index]; }
    const T& operator[](uint32_t index) const { return *slots_[index]; }
    [[nodiscard]] std::size_t capacity() const { return slots_.size(); }
    [[nodiscard]] std::size_t inUse() const { return slots_.size() - free_.size(); }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<T*> slots_;
    std::vector<uint32_t> free_;
};

// Names a tween or sequence that plays on its own.
struct EntryKey {
    uint32_t index;
    uint32_t generation;
    bool sequence;
};

// A tween or sequence that plays on its own, in the active list (creation order). While a tween
// glides, its playhead and what a frame inside a loop reads are in TweenState::lanes, at `lane`.
struct ActiveEntry {
    uint32_t index = 0; // the slot
    uint32_t generation = 0;
    uint32_t lane = 0;                // in TweenState::lanes
    Channel channel = Channel::Value; // the fields below are read only while a tween glides
    LoopType loopType = LoopType::Restart;
    uint8_t dims : 3 = 1;
    bool sequence : 1 = false;
    bool plainSetter : 1 = false; // its setter runs from TweenState::plainSetters while it glides

    [[nodiscard]] EntryKey key() const { return {index, generation, sequence}; }
};

// The setter of a gliding tween when it is plain bytes (a capture of a pointer or two), by slot:
// a frame calls it here, in place, without reaching the slot. Chunks never move, so a setter that
// creates tweens (growing the pools and moving the active list) still runs from where it started.
class PlainSetters {
public:
    struct Setter {
        TweenSetter::Invoker call = nullptr;
        TweenSetter::Runner runner = nullptr; // runs a batch of setters of this one's type
        alignas(void*) unsigned char capture[TweenSetter::kPlainSize];
    };
    void reserve(std::size_t count) {
        while (chunks_.size() * kChunk < count)
            chunks_.push_back(std::make_unique<Setter[]>(kChunk));
    }
    Setter& operator[](uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }

private:
    static constexpr std::size_t kChunk = 1024;
    std::vector<std::unique_ptr<Setter[]>> chunks_;
};

struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct TweenState {
    SlotPool<TweenSlot> tweens;
    SlotPool<SequenceSlot> sequences;
    std::vector<ActiveEntry> active;
    GlideLanes lanes; // in the order of `active`
    PlainSetters plainSetters;
    std::vector<uint32_t> listedAt;   // per tween slot: the position of its entry in `active`, or kNoSlot
    std::size_t writingAt = SIZE_MAX; // the position in `active` of the gliding tween whose setter runs
    uint64_t changes = 0;             // moves whenever a gliding tween is settled or the list grows
    std::unordered_map<std::string, uint32_t, IdHash, std::equal_to<>> ids;
    uint32_t updateCount = 0;
    bool updating = false;
    bool initialised = false;

    // The live slot a handle names, or nullptr; a gliding tween is settled first, so that the slot
    // may be read and changed in full.
    TweenSlot* tween(uint32_t index, uint32_t generation) {
        TweenSlot* t = peekTween(index, generation);
        if (t) settle(index);
        return t;
    }
    // The same without settling: for reading the slot's flags and settings, not its playhead.
    TweenSlot* peekTween(uint32_t index, uint32_t generation) {
        if (!tweens.contains(index)) return nullptr;
        TweenSlot& t = tweens[index];
        return t.play.inUse && t.play.generation == generation ? &t : nullptr;
    }
    [[nodiscard]] bool glidingAt(std::size_t at) const { return lanes.gliding(active[at].lane); }
    // Seconds played by a tween, start delay included, wherever its playhead is kept.
    [[nodiscard]] double positionOf(uint32_t index) const {
        const uint32_t at = listedAt[index];
        if (at != kNoSlot && glidingAt(at)) return lanes.position[active[at].lane];
        return tweens[index].play.position;
    }
    // Moves the entry at `from` down to `to` while the update compacts the list.
    void moveEntry(std::size_t from, std::size_t to) {
        if (from == to) return;
        ActiveEntry& e = active[to];
        e = active[from];
        if (!e.sequence && listedAt[e.index] == from) listedAt[e.index] = static_cast<uint32_t>(to);
    }
    // Hands a gliding tween's playhead back to its slot; the update steps it through TweenPlayer
    // from then on (and may let it glide again). Changed while its setter runs, it is marked busy,
    // as inside its step, and the update finishes that step (TweenPlayer::finishStep).
    void settle(uint32_t index) {
        const uint32_t at = listedAt[index];
        if (at == kNoSlot || !glidingAt(at)) return;
        const uint32_t lane = active[at].lane;
        lanes.kind[lane] = 0;
        ++changes;
        TweenSlot& t = tweens[index];
        t.play.position = lanes.position[lane];
        t.play.cycle = lanes.cycle[lane];
        if (active[at].plainSetter) t.set.restorePlain(plainSetters[index].capture);
        if (at == writingAt) t.play.busy = true;
    }
    SequenceSlot* sequence(uint32_t index, uint32_t generation) {
        if (!sequences.contains(index)) return nullptr;
        SequenceSlot& q = sequences[index];
        return q.play.inUse && q.play.generation == generation ? &q : nullptr;
    }
    // The interned number of an id (0 for the empty id); adds it when `add`, else 0 when unknown.
    uint32_t idKey(std::string_view id, bool add) {
        if (id.empty()) return 0;
        auto it = ids.find(id);
        if (it != ids.end()) return it->second;
        if (!add) return 0;
        uint32_t key = static_cast<uint32_t>(ids.size()) + 1;
        ids.emplace(std::string(id), key);
        return key;
    }
};

// Takes a fresh slot and lists it as active (in creation order); a full pool doubles first, with
// a log line. Defined in TweenManager.cpp.
uint32_t newTweenSlot(TweenState& state);
uint32_t newSequenceSlot(TweenState& state);

// The engine/tween files' way into a manager's state.
struct TweenAccess {
    static TweenState& state(TweenManager& manager) { return *manager.state_; }
};

} // namespace engine
