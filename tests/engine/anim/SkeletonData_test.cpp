#include "engine/anim/SkeletonData.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Keys at 0 (value 0), 1 (value 10, stepped towards the next), 2 (value 20, eased), 3 (value 30).
std::vector<Key<float>> mixedKeys() {
    return {{0, 0, Curve::linear()},
            {1, 10, Curve::stepped()},
            {2, 20, Curve::bezier(0.42f, 0, 1, 1)},
            {3, 30, Curve::linear()}};
}

struct SampleCase {
    float time;
    float expected;
};

TEST(SampleKeysTest, FollowsEachSegmentsCurve) {
    const SampleCase cases[] = {
        {-1, 0},         // before the first key: held
        {0, 0},          //
        {0.5f, 5},       // linear segment
        {1, 10},         //
        {1.99f, 10},     // stepped segment holds its key
        {2, 20},         // and switches exactly at the next key
        {2.25f, 20.9346f},  // eased segment: 20 + 10 * easeIn(0.25)
        {3, 30},         //
        {9, 30},         // after the last key: held
    };
    std::vector<Key<float>> keys = mixedKeys();
    for (const SampleCase& c : cases) EXPECT_NEAR(sampleKeys(keys, c.time), c.expected, 2e-3f) << "at " << c.time;
}

TEST(SampleKeysTest, BlendsVectorsAndColoursPerComponent) {
    std::vector<Key<Vec2>> moves = {{0, {0, 10}}, {2, {4, -10}}};
    Vec2 half = sampleKeys(moves, 1);
    EXPECT_FLOAT_EQ(half.x, 2);
    EXPECT_FLOAT_EQ(half.y, 0);

    std::vector<Key<Color>> tints = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    Color c = sampleKeys(tints, 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.75f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST(SampleKeysTest, AttachmentKeysSwitchAtTheirTime) {
    std::vector<Key<int>> keys = {{0.1f, 1}, {0.2f, -1}, {0.3f, 0}};
    const std::pair<float, int> cases[] = {{0, 1}, {0.1f, 1}, {0.15f, 1}, {0.2f, -1}, {0.29f, -1}, {0.3f, 0}, {5, 0}};
    for (auto [time, expected] : cases) EXPECT_EQ(sampleKeys(keys, time), expected) << "at " << time;
}

TEST(SampleKeysTest, SingleKeyIsConstant) {
    std::vector<Key<float>> keys = {{0.5f, 7}};
    EXPECT_FLOAT_EQ(sampleKeys(keys, 0), 7);
    EXPECT_FLOAT_EQ(sampleKeys(keys, 3), 7);
}

}  // namespace
}  // namespace engine
