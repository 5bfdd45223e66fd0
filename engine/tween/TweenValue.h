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

// One call of a batch of setters (SetterBatch): the bytes of a plain setter, the value of the
// first axis it writes, the playhead stored and the mark set before it runs.
struct SetterCall {
    void* bytes;
    double position;
    uint32_t mark;
    float value;
};

// A batch of calls of plain setters of one type, made by the dense update of gliding tweens. Call
// i stores calls[i].position to playheads[i * stride] and calls[i].mark to *running, then runs its
// setter. The batch stops after a call during which *changes or the handle table's release count
// moved (the calls after it may concern a changed tween, a destroyed object or a moved list).
// Returns how many calls it made.
struct SetterBatch {
    const SetterCall* calls;
    std::size_t count;
    double* playheads;
    std::size_t stride;
    uint32_t* running;
    const uint64_t* changes;

    template <class F>
    static std::size_t run(const SetterBatch& b) {
        const uint64_t changes = *b.changes, releases = HandleTable::releaseCount();
        for (std::size_t i = 0; i < b.count; ++i) {
            const SetterCall& c = b.calls[i];
            b.playheads[i * b.stride] = c.position;
            *b.running = c.mark;
            (*static_cast<F*>(c.bytes))(TweenValue::of(c.value));
            if (*b.changes != changes || HandleTable::releaseCount() != releases) return i + 1;
        }
        return b.count;
    }
};

using TweenGetter = InlineFunction<TweenValue(), 48>;
using TweenSetter = InlineFunction<void(const TweenValue&), 48, SetterBatch>;

} // namespace engine
