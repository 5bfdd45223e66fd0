#pragma once
// The value a tween animates, whatever its kind: up to four floats (a float, a Vec3, a Color).
// Used by the getter/setter tweens of TweenManager.h to carry values through one setter signature.

#include "engine/core/Math.h"
#include "engine/tween/InlineFunction.h"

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

using TweenGetter = InlineFunction<TweenValue(), 48>;
using TweenSetter = InlineFunction<void(const TweenValue&), 48>;

}  // namespace engine
