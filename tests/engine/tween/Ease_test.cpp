/*
 * Checks the easing curves at their ends, at points that can be worked out by hand, and where some
 * leave the range from 0 to 1. Results are compared within 1e-5, as they are floats.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Listed by hand: a curve missing here is not covered by the endpoint test.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,
    Ease::InOutCubic, Ease::InSine,    Ease::OutSine,      Ease::InOutSine, Ease::InBack,   Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(Ease, KnownPoints) {
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 its mirror image 1 - 0.125 =
    // 0.875. OutBounce first touches 1 at 1 / 2.75, where its first arc ends.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)}, {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},     {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

// The In curves mirror the Out curves, in(t) = 1 - out(1 - t), so 0.3 pairs with 0.7 and 0.85 with
// 0.15. Clamping the result to 0..1 would break these curves.
TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f), 0.0f);    // pulls back before leaving
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f);   // passes the end and returns
    EXPECT_GT(evaluateEase(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_LT(evaluateEase(Ease::InElastic, 0.85f), 0.0f);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }
