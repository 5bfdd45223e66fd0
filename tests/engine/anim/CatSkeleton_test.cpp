// Tibble's skeleton (content/art/cat.json): it loads cleanly, has every animation the game plays,
// its loops are seamless, its one-off idles start and end at rest (so they hand back to the calm
// loop without a jump), each one-off moves something of its own, the "l_" set mirrors the
// right-facing set exactly, and the poses render. The rendered sheet is written next to the test
// binary as cat_poses.png for people to look at.

#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonDrawer.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

// One-off idles by name; the tests that loop over this list expect each to rest at both ends, hand
// back its track and differ from the others.
const std::vector<std::string> kOneOffs = {"idle1", "idle2", "idle3", "idle4", "idle5", "idle6"};

// The skeleton data is loaded once for the suite and only read, while each pose gets its own
// Skeleton and AnimationState, so no test can change what another one sees.
class CatSkeletonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must exist before the load, so that it catches what loading logs. The message below
        // reads lines().front() only if the check fails, when there is at least one line.
        LogCapture log;
        SkeletonLoadResult loaded = loadSkeletonFile(std::string(TIBBLE_CONTENT_DIR) + "/art/cat.json", "art/cat.json");
        ASSERT_TRUE(loaded.ok);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        data = loaded.data;
    }
    static void TearDownTestSuite() { data.reset(); }

    // The skeleton posed by one animation at `time` (on track 0, no crossfade).
    static Skeleton poseAt(const std::string& name, float time, bool loop = false) {
        Skeleton skeleton(data);
        AnimationState state(data);
        TrackEntryPtr entry = state.setAnimation(0, name, loop);
        EXPECT_TRUE(entry) << name;
        // A helper that returns a value can't use ASSERT_TRUE, so a missing animation is reported
        // and the function carries on without an entry. With mixDuration 0 the animation counts in
        // full even at time 0.
        if (entry) entry->mixDuration = 0;
        state.update(time);
        // Order matters: update moves the time, apply writes the local pose, and only then can the
        // world transforms be computed from it for the comparisons.
        state.apply(skeleton);
        skeleton.updateWorldTransforms();
        return skeleton;
    }

    static Skeleton setupPose() {
        Skeleton skeleton(data);
        skeleton.updateWorldTransforms();
        return skeleton;
    }

    // The largest distance any bone's world origin lies from where it is in `other`.
    static float largestMove(const Skeleton& a, const Skeleton& b) {
        float most = 0;
        // Compares by index, so both skeletons must share the same data. Only origins count: a
        // bone's own rotation shows through the bones that hang from it.
        for (size_t i = 0; i < a.bones().size(); ++i) {
            most = std::max(most, distance(a.worldTransform(static_cast<int>(i)).origin,
                                           b.worldTransform(static_cast<int>(i)).origin));
        }
        return most;
    }

    static bool sameAttachments(const Skeleton& a, const Skeleton& b) {
        for (size_t i = 0; i < a.slots().size(); ++i) {
            if (a.slots()[i].attachment != b.slots()[i].attachment) return false;
        }
        return true;
    }

    static std::shared_ptr<const SkeletonData> data;
};

std::shared_ptr<const SkeletonData> CatSkeletonTest::data;

TEST_F(CatSkeletonTest, HasEveryAnimationTheGamePlays) {
    std::vector<std::string> names = {"idle0", "happy"};
    names.insert(names.end(), kOneOffs.begin(), kOneOffs.end());
    for (const std::string& name : names) {
        EXPECT_NE(data->findAnimation(name), nullptr) << name;
        EXPECT_NE(data->findAnimation("l_" + name), nullptr) << "l_" << name;
    }
}

TEST_F(CatSkeletonTest, LoopsAreSeamless) {
    for (const char* name : {"idle0", "happy", "l_idle0", "l_happy"}) {
        float duration = data->findAnimation(name)->duration;
        Skeleton start = poseAt(name, 0, true);
        // A looping animation at its full duration is back at its start, which would compare the
        // first pose with itself; 0.0001 s earlier gives the last pose before the jump, if there
        // is one.
        Skeleton justBeforeEnd = poseAt(name, duration - 1e-4f, true);
        EXPECT_LT(largestMove(start, justBeforeEnd), 0.2f) << name;
        EXPECT_TRUE(sameAttachments(start, justBeforeEnd)) << name;
    }
}

TEST_F(CatSkeletonTest, OneOffIdlesLastOneToThreeSecondsAndStartAndEndAtRest) {
    Skeleton rest = setupPose();
    for (const std::string& name : kOneOffs) {
        const Animation* animation = data->findAnimation(name);
        EXPECT_GE(animation->duration, 1.0f) << name;
        EXPECT_LE(animation->duration, 3.0f) << name;
        EXPECT_TRUE(animation->releaseAtEnd) << name << " should hand back to the loop below";
        for (float t : {0.0f, animation->duration}) {
            Skeleton pose = poseAt(name, t);
            EXPECT_LT(largestMove(pose, rest), 0.01f) << name << " at " << t;
            EXPECT_TRUE(sameAttachments(pose, rest)) << name << " at " << t;
        }
    }
}

TEST_F(CatSkeletonTest, EveryOneOffMovesSomethingOfItsOwn) {
    Skeleton rest = setupPose();
    std::set<std::string> signatures;
    for (const std::string& name : kOneOffs) {
        const Animation* animation = data->findAnimation(name);
        float mostMoved = 0;
        bool switchedAttachment = false;
        std::string signature;  // what the animation touches, so that no two are the same motion
        // Only names go in, in timeline order, not keys or times. Two idles that key the same
        // bones and slots in the same order count as a repeat even if they move differently.
        for (const BoneTimeline& t : animation->bones) signature += data->bones[static_cast<size_t>(t.bone)].name + " ";
        for (const SlotTimeline& t : animation->slots) signature += data->slots[static_cast<size_t>(t.slot)].name + " ";
        for (float t = 0; t <= animation->duration; t += 0.05f) {
            Skeleton pose = poseAt(name, t);
            mostMoved = std::max(mostMoved, largestMove(pose, rest));
            switchedAttachment = switchedAttachment || !sameAttachments(pose, rest);
        }
        // An idle that works by swapping an attachment may hardly move a bone, so a switch counts
        // as well as a move of 8 units.
        EXPECT_TRUE(mostMoved >= 8 || switchedAttachment) << name << " barely changes the pose";
        EXPECT_TRUE(signatures.insert(signature).second) << name << " repeats another idle: " << signature;
    }
}

TEST_F(CatSkeletonTest, HappyBouncesWithHappyEyes) {
    int eye = data->findSlot("eyeL");
    ASSERT_GE(eye, 0);
    Skeleton rest = setupPose();
    Skeleton midJump = poseAt("happy", 0.3f, true);
    EXPECT_GT(midJump.worldTransform(data->findBone("root")).origin.y, 10);
    ASSERT_NE(midJump.shownAttachment(eye), nullptr);
    EXPECT_EQ(midJump.shownAttachment(eye)->name, "happy");
    EXPECT_EQ(rest.shownAttachment(eye)->name, "open");
}

TEST_F(CatSkeletonTest, LeftFacingSetMirrorsTheRightFacingOne) {
    for (const std::string& base : {std::string("idle0"), std::string("happy"), std::string("idle4")}) {
        for (float t : {0.0f, 0.4f, 0.9f}) {
            Skeleton right = poseAt(base, t, true), left = poseAt("l_" + base, t, true);
            for (size_t i = 0; i < right.bones().size(); ++i) {
                Vec2 r = right.worldTransform(static_cast<int>(i)).origin, l = left.worldTransform(static_cast<int>(i)).origin;
                EXPECT_NEAR(l.x, -r.x, 1e-3f) << base << " bone " << data->bones[i].name << " at " << t;
                EXPECT_NEAR(l.y, r.y, 1e-3f) << base << " bone " << data->bones[i].name << " at " << t;
            }
            // The left-facing set shows the same attachments as the right-facing one; the
            // mirroring lies in the bones, whose x changes sign while y stays.
            EXPECT_TRUE(sameAttachments(right, left));
        }
    }
}

// Renders a sheet of poses through the real scene renderer, as a phone-sized view would show them.
TEST_F(CatSkeletonTest, PosesRenderAsACat) {
    struct Pose {
        const char* track0;
        const char* track1;  // laid over track 0, or nullptr
        float time;
    };
    // Filled row by row from the top left, ten poses for 5 x 2 cells. An eleventh needs a third
    // row, or it would land below the view.
    const Pose poses[] = {{"idle0", nullptr, 0.6f},  {"idle0", "happy", 0.3f}, {"idle0", "idle1", 0.3f},
                          {"idle0", "idle2", 0.1f},  {"idle0", "idle3", 0.9f}, {"idle0", "idle4", 0.6f},
                          {"idle0", "idle5", 1.2f},  {"idle0", "idle6", 1.2f}, {"l_idle0", nullptr, 0.6f},
                          {"l_idle0", "l_happy", 0.3f}};
    constexpr int kColumns = 5, kRows = 2, kCell = 220;
    Scene scene;
    scene.screen() = {kColumns * kCell, kRows * kCell};
    SkeletonLibrary library(TIBBLE_CONTENT_DIR);
    scene.setSystem(&library);
    SoftwareRenderDevice device(kColumns * kCell, kRows * kCell);
    Atlas atlas;
    SceneRenderer renderer(device, atlas);
    renderer.attach(scene);
    SceneObject& cameraObject = scene.createObject("Main Camera");
    cameraObject.tag = "MainCamera";
    constexpr float kUnits = 4;  // world units per cell: the cat stands about 3.4 units tall
    // The view is 20 x 8 units on 1100 x 440 pixels, 55 pixels a unit both ways, with its lower
    // left corner at world (0, 0). So each cell of 4 units covers exactly 220 pixels, which the
    // pixel loop below relies on.
    cameraObject.transform().setLocalPosition({kColumns * kUnits / 2, kRows * kUnits / 2, -10});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = kRows * kUnits / 2;
    camera.backgroundColor = {0.93f, 0.88f, 0.8f, 1};

    std::vector<SkeletonAnimation*> cats;
    for (size_t i = 0; i < std::size(poses); ++i) {
        SceneObject& o = scene.createObject("cat" + std::to_string(i));
        float x = (static_cast<float>(i % kColumns) + 0.5f) * kUnits;
        // World y grows upwards while pixel rows grow downwards, so the row is turned over. Pose 7
        // is in column 2 of the lower row: x = 2.5 * 4 = 10, y = 0.08 * 4 = 0.32.
        float y = (static_cast<float>(kRows - 1 - i / kColumns) + 0.08f) * kUnits;
        o.transform().setLocalPosition({x, y, 0});
        auto& cat = o.addComponent<SkeletonAnimation>();
        cat.animationName = poses[i].track0;
        if (poses[i].track1) cat.state().setAnimation(1, poses[i].track1, true)->mixDuration = 0;
        cat.state().update(poses[i].time);
        cats.push_back(&cat);
    }
    // A frame of zero length: starts and updates run, but the poses stay at the times set above.
    scene.time().advance(0);
    scene.runStarts();
    scene.runUpdates();
    renderer.render(scene);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(device.readPixels(pixels));
    std::string sheet = std::string(TIBBLE_TEST_OUTPUT_DIR) + "/cat_poses.png";
    // Written before the checks, so the sheet is there to look at when one of them fails.
    EXPECT_TRUE(writePng(sheet, device.width(), device.height(), pixels.data()));
    std::cout << "cat poses: " << sheet << "\n";

    // Each cell shows a cat of a good size: a ginger body, a dark outline, and not too much of it.
    std::vector<std::vector<uint8_t>> cells;
    for (size_t i = 0; i < std::size(poses); ++i) {
        int cx = static_cast<int>(i % kColumns) * kCell, cy = static_cast<int>(i / kColumns) * kCell;
        int ginger = 0, outline = 0;
        std::vector<uint8_t> cell;
        for (int y = cy; y < cy + kCell; ++y) {
            for (int x = cx; x < cx + kCell; ++x) {
                // Four bytes a pixel, rows from the top. Cell 7 starts at x 440, y 220, which is
                // byte (220 * 1100 + 440) * 4 = 969760.
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * device.width() + x) * 4];
                cell.insert(cell.end(), p, p + 3);
                if (p[0] > 220 && p[1] > 130 && p[1] < 180 && p[2] < 110) ++ginger;
                if (p[0] < 110 && p[1] < 70 && p[2] < 50) ++outline;
            }
        }
        float area = static_cast<float>(kCell * kCell);
        // Of the cell's 48400 pixels, more than 5808 must be ginger and fewer than 24200; an empty
        // cell fails the first bound and a cat that fills far too much of it the second.
        EXPECT_GT(ginger / area, 0.12f) << "pose " << i;
        EXPECT_LT(ginger / area, 0.5f) << "pose " << i;
        EXPECT_GT(outline / area, 0.02f) << "pose " << i;
        EXPECT_TRUE(cats[i]->worldBounds().overlaps(Rect::fromCenter(cats[i]->transform().position().xy(), {kUnits, kUnits})));
        // Compares the exact colours with each earlier cell; this one is stored only afterwards,
        // so it never meets itself. Poses 1 and 2 share their track 0 animation and time, so they
        // would match if the overlay on track 1 had no effect.
        for (const auto& other : cells) EXPECT_NE(other, cell) << "pose " << i << " looks like an earlier one";
        cells.push_back(std::move(cell));
    }
}

}  // namespace
}  // namespace engine
