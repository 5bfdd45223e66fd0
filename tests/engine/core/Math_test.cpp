/*
 * Checks angle and colour arithmetic: Euler angles through a quaternion and back, angle wrapping,
 * and hex parsing. Each test stands alone, with no state shared between them.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Math, EulerRoundTripsInRange) {
    struct Case {
        Vec3 in, out;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 30}, {0, 0, 30}},
                                           {{0, 0, -30}, {0, 0, 330}},
                                           {{0, 0, 400}, {0, 0, 40}},
                                           {{20, 40, 60}, {20, 40, 60}},
                                           {{0, 180, 0}, {0, 180, 0}}}) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        // Comparing a rotated vector tests the turn itself, since different angle triples can
        // describe the same rotation; the triple is compared separately.
        EXPECT_TRUE(approx(Quat::euler(e).rotate({1, 2, 3}), Quat::euler(c.in).rotate({1, 2, 3}), 1e-3f));
        EXPECT_TRUE(approx(e, c.out, 1e-2f)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, AnglesNormaliseAndDiffer) {
    // Adding 360 to -1e-7 rounds to exactly 360 in float, so simple wrapping would give 360
    // instead of 0.
    EXPECT_FLOAT_EQ(normalizeAngle(-1e-7f), 0);
    EXPECT_FLOAT_EQ(normalizeAngle(360), 0);
    EXPECT_FLOAT_EQ(normalizeAngle(-90), 270);
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
}

TEST(Math, ColourHex) {
    Color c;
    EXPECT_TRUE(Color::parseHex("#ff800040", c));
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(c.a, 64 / 255.0f, 1e-6);
    EXPECT_FALSE(Color::parseHex("ff8000", c));
    EXPECT_FALSE(Color::parseHex("#ff80zz", c));
}
