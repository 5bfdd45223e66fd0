#pragma once
// Internal to engine/tween: what a frame of a gliding tween reads and writes, one array per field,
// by position in the active list.
//
// The update plans a run of gliding entries of one loop type and curve in a loop over these arrays
// alone, with no branch, so that the compiler does two entries (two doubles) to an instruction;
// then it writes the planned values in list order, storing each playhead before its setter runs.
// An entry's lanes are meaningful only while it glides (kind != 0); they move with the entry as
// the update closes the list.

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

inline constexpr std::size_t kBuiltInEases = static_cast<std::size_t>(Ease::Custom);

// The run an entry is planned in: 0 while it does not glide, else one number per built-in curve.
[[nodiscard]] inline uint8_t glideKind(Ease ease) {
    return static_cast<uint8_t>(1 + static_cast<std::size_t>(ease));
}
[[nodiscard]] inline Ease easeOf(uint8_t kind) {
    return static_cast<Ease>(kind - 1);
}

struct GlideLanes {
    std::vector<uint8_t> kind;           // glideKind, 0 while not gliding
    std::vector<double> position;        // seconds played, start delay included (the slot's is stale)
    std::vector<double> limit;           // glides while the new position stays below this
    std::vector<double> inverseDuration; // 1 / duration
    std::vector<double> delay, duration; // the slot's, widened once
    // The loop being played (the slot's is stale) and what TweenPlayer reckons from it every frame,
    // reckoned once a loop the same way (enterLoop): where it starts and ends in seconds, and the
    // progress u of a yoyo on its way back as back + sign * u (0 + 1 * u otherwise).
    std::vector<int> cycle;
    std::vector<double> loopStart, loopEnd, back, sign;
    std::vector<float> from, to; // the first axis (the others are read from the slot)
    std::vector<float> change;   // to - from
    std::vector<float> shift;    // change * the loop being played, for incremental loops (else * 0)
    std::vector<Handle> target;  // the scene object or owner (null: none)
    // For a setter of one float made of plain bytes: the runner of a batch of its type, and its
    // bytes in TweenState::plainSetters (which never move). Null for any other tween.
    std::vector<TweenSetter::Runner> runner;
    std::vector<void*> capture;

    [[nodiscard]] bool gliding(std::size_t at) const { return kind[at] != 0; }
    // One more entry at the end of the list, not gliding.
    void append() {
        each([](auto& lane) { lane.emplace_back(); });
    }
    void reserve(std::size_t count) {
        each([count](auto& lane) { lane.reserve(count); });
    }
    void truncate(std::size_t count) {
        each([count](auto& lane) { lane.resize(count); });
    }
    // Enters loop `loop` of the entry at `at` (its duration and ends set).
    void enterLoop(std::size_t at, int loop, LoopType type) {
        cycle[at] = loop;
        loopStart[at] = loop * duration[at];
        loopEnd[at] = (loop + 1) * duration[at];
        back[at] = type == LoopType::Yoyo ? static_cast<double>(loop & 1) : 0.0;
        sign[at] = 1.0 - 2.0 * back[at];
        shift[at] = change[at] * (type == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
    }
    void move(std::size_t source, std::size_t destination) {
        each([source, destination](auto& lane) { lane[destination] = lane[source]; });
    }

private:
    template <class F>
    void each(F f) {
        f(kind), f(position), f(limit), f(inverseDuration), f(delay), f(duration), f(cycle), f(loopStart),
            f(loopEnd), f(back), f(sign), f(from), f(to), f(change), f(shift), f(target), f(runner),
            f(capture);
    }
};

} // namespace engine
