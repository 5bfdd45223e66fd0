/*
 * Checks that a Skeleton turns local bone poses into world transforms, can be placed as a whole by
 * an outer transform, and returns to its setup pose. The tests write directly into bones() and
 * slots(), then call updateWorldTransforms before reading any world transform.
 */
#include "engine/anim/Skeleton.h"

#include "test_skeleton.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// A chain root -> arm (10, 0) -> hand (5, 0), posed and checked by hand.
struct ChainCase {
    const char* name;
    // Written as x, y, rotation in degrees, scale x and scale y; what is left out means no offset,
    // no turn and a scale of 1.
    BonePose root, arm;
    Vec2 armWorld, handWorld;
    float handRotation;
};

TEST(SkeletonTest, WorldTransformsFollowTheHierarchy) {
    // In "root_moved_and_arm_turned" the arm lands at (2 + 10, 3), and its quarter turn points the
    // hand's offset of 5 upwards, giving (12, 8).
    const ChainCase cases[] = {
        {"setup", {}, {10, 0}, {10, 0}, {15, 0}, 0},
        {"root_turned", {0, 0, 90}, {10, 0}, {0, 10}, {0, 15}, 90},
        {"root_moved_and_arm_turned", {2, 3}, {10, 0, 90}, {12, 3}, {12, 8}, 90},
        {"root_scaled", {0, 0, 0, 2, 3}, {10, 1}, {20, 3}, {30, 3}, 0},
        // A parent's scale stretches where its children sit, along its own turned axes.
        {"arm_turned_and_stretched", {}, {10, 0, 90, 2, 1}, {10, 0}, {10, 10}, 90},
        // A mirrored root (the "l_" animations) flips every child to the other side.
        {"root_mirrored", {0, 0, 0, -1, 1}, {10, 0, 30}, {-10, 0}, {-10 - 5 * std::cos(30 * kDegToRad), 5 * std::sin(30 * kDegToRad)}, 150},
    };
    Skeleton skeleton(testing::testSkeleton());
    for (const ChainCase& c : cases) {
        // Clears the previous row's pose; the hand then keeps its setup offset of (5, 0).
        skeleton.setToSetupPose();
        skeleton.bones()[0] = c.root;
        skeleton.bones()[1] = c.arm;
        skeleton.updateWorldTransforms();
        expectNear(skeleton.worldTransform(1).origin, c.armWorld, std::string(c.name) + " arm");
        expectNear(skeleton.worldTransform(2).origin, c.handWorld, std::string(c.name) + " hand");
        Vec2 axis = skeleton.worldTransform(2).axisX;
        // The angle depends only on the axis's direction, so scaling does not disturb it.
        // Mirroring turns 30 degrees into 180 - 30 = 150.
        EXPECT_NEAR(std::atan2(axis.y, axis.x) * kRadToDeg, c.handRotation, 1e-3f) << c.name;
    }
}

TEST(SkeletonTest, RootTransformPlacesTheWholeSkeleton) {
    Skeleton skeleton(testing::testSkeleton());
    // The scale applies first: 15 * 0.5 + 100 = 107.5. The other order would halve the translation
    // too and give 57.5.
    skeleton.updateWorldTransforms(Affine2::translation({100, 50}) * Affine2::scale({0.5f, 0.5f}));
    expectNear(skeleton.worldTransform(2).origin, {107.5f, 50}, "hand");
}

TEST(SkeletonTest, SetupPoseRestoresBonesAndSlots) {
    Skeleton skeleton(testing::testSkeleton());
    skeleton.bones()[1].rotation = 45;
    // Attachment 1 is "closed", so both the colour and the attachment have something to restore.
    skeleton.slots()[1] = {Color{1, 0, 0, 1}, 1};
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.bones()[1].rotation, 0);
    EXPECT_FLOAT_EQ(skeleton.bones()[1].x, 10);
    ASSERT_NE(skeleton.shownAttachment(1), nullptr);
    EXPECT_EQ(skeleton.shownAttachment(1)->name, "open");
    EXPECT_EQ(skeleton.slots()[1].color, Color::white());
}

TEST(SkeletonTest, EmptyDataGivesAnEmptySkeleton) {
    Skeleton skeleton(std::make_shared<SkeletonData>());
    skeleton.updateWorldTransforms();
    EXPECT_TRUE(skeleton.bones().empty());
    EXPECT_TRUE(skeleton.slots().empty());
}

}  // namespace
}  // namespace engine
