#pragma once
// Internal to engine/tween: what a frame of a gliding tween reads and writes, one array per field.
//
// The update plans a run of gliding entries of one curve in a loop over these arrays alone, several
// entries to an instruction (GlidePlan.h); then it writes the planned values in list order, storing
// each playhead before its setter runs. An entry takes the next lane when it joins the active list,
// so lanes follow the list's order; they stay where they are while the list closes up (a lane of an
// entry that left it does not glide) and are packed again now and then (packLanes). A lane is
// meaningful only while its entry glides (kind != 0).

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

#include <algorithm>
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
    // progress u of a yoyo on its way back as back + (1 - 2 * back) * u (back 0 otherwise).
    std::vector<int> cycle;
    std::vector<double> loopStart, loopEnd, back;
    std::vector<float> from, to; // the first axis (the others are read from the slot)
    std::vector<float> shift;    // (to - from) * the loop being played, for incremental loops (else * 0)
    std::vector<Handle> target;  // the scene object or owner (null: none)
    // For a setter of one float made of plain bytes: the runner of a batch of its type, and its
    // bytes in TweenState::plainSetters (which never move). Null for any other tween.
    std::vector<TweenSetter::Runner> runner;
    std::vector<void*> capture;

    std::size_t used = 0; // lanes taken since they were last packed

    [[nodiscard]] bool gliding(std::size_t lane) const { return kind[lane] != 0; }
    // Room for `count` lanes; they never shrink.
    void grow(std::size_t count) {
        if (count > kind.size()) each([count](auto& lane) { lane.resize(count); });
    }
    // The next lane, not gliding; grows when there is no room left.
    uint32_t take() {
        if (used == kind.size()) grow(std::max<std::size_t>(64, 2 * kind.size()));
        kind[used] = 0;
        return static_cast<uint32_t>(used++);
    }
    // Enters loop `loop` of the entry at `at` (its duration and first axis set).
    void enterLoop(std::size_t at, int loop, LoopType type) {
        cycle[at] = loop;
        loopStart[at] = loop * duration[at];
        loopEnd[at] = (loop + 1) * duration[at];
        back[at] = type == LoopType::Yoyo ? static_cast<double>(loop & 1) : 0.0;
        shift[at] = (to[at] - from[at]) * (type == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
    }
    // Moves an entry's lanes down as they are packed; those of an entry that does not glide are not
    // read, so only its kind goes with it.
    void move(std::size_t source, std::size_t destination) {
        if (!gliding(source)) {
            kind[destination] = 0;
            return;
        }
        each([source, destination](auto& lane) { lane[destination] = lane[source]; });
    }

private:
    template <class F>
    void each(F f) {
        f(kind), f(position), f(limit), f(inverseDuration), f(delay), f(duration), f(cycle), f(loopStart),
            f(loopEnd), f(back), f(from), f(to), f(shift), f(target), f(runner), f(capture);
    }
};

} // namespace engine
