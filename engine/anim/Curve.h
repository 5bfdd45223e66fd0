#pragma once
// The shape of one keyframe segment: how the value travels from a key to the next one.
// Linear moves evenly, Stepped holds the key's value until the next key, Bezier follows a cubic
// timing curve through (0,0), (x1,y1), (x2,y2), (1,1), the same form as CSS timing functions.

namespace engine {

struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;  // control points of a Bezier curve, x1 and x2 in [0, 1]

    static constexpr Curve linear() { return {}; }
    static constexpr Curve stepped() { return {Kind::Stepped}; }
    static constexpr Curve bezier(float x1, float y1, float x2, float y2) {
        return {Kind::Bezier, x1, y1, x2, y2};
    }

    // Progress along the curve for a time fraction t in [0, 1]: 0 at the key, 1 at the next key.
    [[nodiscard]] float apply(float t) const;
};

}  // namespace engine
