#pragma once
// The value a tween animates, whatever its kind: up to four floats (a float, a Vec3, a Color).
// Used by the getter/setter tweens of TweenManager.h to carry values through one setter signature.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/InlineFunction.h"

#include <cstddef>
#include <cstdint>

namespace engine {

struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    static TweenValue of(float f) { return {{f, 0, 0, 0}}; }
    static TweenValue of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    [[nodiscard]] float asFloat() const { return v[0]; }
    [[nodiscard]] Vec3 asVec3() const { return {v[0], v[1], v[2]}; }
    [[nodiscard]] Color asColor() const { return {v[0], v[1], v[2], v[3]}; }
};

// A batch of calls of plain setters of one type, made by the dense update of gliding tweens, in
// arrays by call. Call i stores planned[i] to playheads[i] and first + i to *running, then runs the
// setter whose bytes are at bytes[i] with values[i]. The batch stops after a call during which
// *changes or the handle table's release count moved (the calls after it may concern a changed
// tween, a destroyed object or a moved list). Returns how many calls it made.
struct SetterBatch {
    void* const* bytes;
    const float* values;
    const double* planned;
    double* playheads;
    std::size_t count;
    std::size_t first;
    std::size_t* running;
    const uint64_t* changes;

    template <class F>
    static std::size_t run(const SetterBatch& b) {
        // Held here: a setter's stores could otherwise be taken to change the batch itself.
        void* const* const bytes = b.bytes;
        const float* const values = b.values;
        const double* const planned = b.planned;
        double* const playheads = b.playheads;
        std::size_t* const running = b.running;
        const uint64_t* const changed = b.changes;
        const std::size_t count = b.count, first = b.first;
        const uint64_t changes = *changed, releases = HandleTable::releaseCount();
        for (std::size_t i = 0; i < count; ++i) {
            playheads[i] = planned[i];
            *running = first + i;
            (*static_cast<F*>(bytes[i]))(TweenValue::of(values[i]));
            if (*changed != changes || HandleTable::releaseCount() != releases) return i + 1;
        }
        return count;
    }
};

using TweenGetter = InlineFunction<TweenValue(), 48>;
using TweenSetter = InlineFunction<void(const TweenValue&), 48, SetterBatch>;

} // namespace engine
