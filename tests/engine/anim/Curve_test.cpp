/*
 * Checks how an easing curve turns progress through a segment into progress between two key
 * values. A table of single points is compared within a small tolerance by one parameterised test
 * body, and a separate sweep over several Beziers checks that the result never falls. Each table
 * row carries its own Curve, so linear, stepped and Bezier kinds share the same check.
 */
#include "engine/anim/Curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    Curve curve;
    float t;
    float expected;
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, Progress) {
    const CurveCase& c = GetParam();
    // The tolerance covers expected values typed to four decimals, such as 0.0934.
    EXPECT_NEAR(c.curve.apply(c.t), c.expected, 2e-3f) << c.name;
}

// The lambda turns each row's name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveTest,
    ::testing::Values(CurveCase{"linear_mid", Curve::linear(), 0.3f, 0.3f},
                      CurveCase{"stepped_holds_until_next_key", Curve::stepped(), 0.99f, 0.0f},
                      CurveCase{"stepped_reaches_next_key", Curve::stepped(), 1.0f, 1.0f},
                      // A straight Bezier is linear.
                      CurveCase{"bezier_straight", Curve::bezier(1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3), 0.7f, 0.7f},
                      // Symmetric ease in-out passes the middle at the middle.
                      CurveCase{"ease_in_out_mid", Curve::bezier(0.42f, 0, 0.58f, 1), 0.5f, 0.5f},
                      // Ease in (0.42, 0, 1, 1): value checked against the curve solved by hand.
                      CurveCase{"ease_in_quarter", Curve::bezier(0.42f, 0, 1, 1), 0.25f, 0.0934f},
                      CurveCase{"ease_out_quarter", Curve::bezier(0, 0, 0.58f, 1), 0.25f, 0.3781f},
                      // Control points at the ends flatten the slope: still monotonic and exact at ends.
                      CurveCase{"flat_ends_start", Curve::bezier(1, 0, 0, 1), 0.0f, 0.0f},
                      CurveCase{"flat_ends_end", Curve::bezier(1, 0, 0, 1), 1.0f, 1.0f},
                      CurveCase{"flat_ends_mid", Curve::bezier(1, 0, 0, 1), 0.5f, 0.5f},
                      CurveCase{"clamped_below", Curve::linear(), -1.0f, 0.0f},
                      CurveCase{"clamped_above", Curve::bezier(0.42f, 0, 0.58f, 1), 2.0f, 1.0f}),
    [](const ::testing::TestParamInfo<CurveCase>& param) { return param.param.name; });

TEST(CurveTest, BezierIsMonotonicForValidControlPoints) {
    // With (1, 0, 0, 1) x is 3s - 6s^2 + 4s^3, which stands still at s = 0.5, so the curve is
    // vertical there; (0, 1, 1, 0) is level there instead.
    const Curve curves[] = {Curve::bezier(0.42f, 0, 0.58f, 1), Curve::bezier(1, 0, 0, 1), Curve::bezier(0, 1, 1, 0),
                            Curve::bezier(0.9f, 0.1f, 0.1f, 0.9f)};
    for (const Curve& c : curves) {
        // Below the curve's range, so the first sample has nothing to fail against.
        float previous = -1;
        for (int i = 0; i <= 200; ++i) {
            float v = c.apply(static_cast<float>(i) / 200);
            EXPECT_GE(v, previous - 1e-4f) << "at " << i;
            previous = v;
        }
    }
}

}  // namespace
}  // namespace engine
