/*
 * Runs the SkeletonAnimation component inside a Scene, with a skeleton file written to disk and
 * read through a SkeletonLibrary. The fixture owns the folder, the library and the scene; addCat
 * makes a component and runFrame steps the scene by hand, so animation time moves only when a test
 * asks. The tests then look at posed bones, track entries, events, log lines or rendered pixels.
 * The last test needs no scene and checks the component's registered fields.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "test_skeleton.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
// Index of "arm" in the test skeleton, where root is 0 and hand is 2.
constexpr int kArmBone = 1;

// One frame by hand. Time advances first so that updates see the new time, and starts run before
// updates so that a component is started before its first one. Destroyed objects are flushed last,
// once nothing else in the frame can touch them.
void runFrame(Scene& scene, float dt = 1.0f / 60) {
    scene.time().advance(dt);
    scene.runStarts();
    scene.runUpdates();
    scene.runDelayedCalls();
    scene.runRoutines();
    scene.flushDestroyed();
}

void runFrames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) runFrame(scene);
}

// A content folder holding art/test.json, and a scene whose library reads from it.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    // Each test process has its own folder: ctest runs the tests of this file side by side.
    SkeletonAnimationTest()
        : root(fs::path(::testing::TempDir()) / ("anim_content-" + std::to_string(::getpid()))), library(root.string()) {
        // The folder must exist first, since an ofstream creates a file but not its directories.
        // The temporary stream below closes at the end of its statement, so the file is complete
        // before a test reads it.
        fs::create_directories(root / "art");
        std::ofstream(root / "art/test.json") << testing::kTestSkeleton;
        scene.setSystem(&library);
    }
    ~SkeletonAnimationTest() override {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test process.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A cat made the way code makes one: inactive while its fields are set.
    SkeletonAnimation& addCat(const std::string& animation, float timeScale = 1, bool activate = true) {
        SceneObject& o = scene.createObject("cat");
        o.setActive(false);
        auto& cat = o.addComponent<SkeletonAnimation>();
        cat.skeletonFile = "art/test.json";
        cat.animationName = animation;
        cat.timeScale = timeScale;
        o.setActive(activate);
        return cat;
    }

    // The order matters: library is built from root, and scene, declared last, is destroyed first,
    // while the library it was given still exists.
    fs::path root;
    SkeletonLibrary library;
    Scene scene;
};

TEST_F(SkeletonAnimationTest, AdvancesItsStartingAnimationBySceneTimeAndTimeScale) {
    // "raise" turns the arm from 0 to 90 degrees in one second, so 15 frames of 1/60 s give 90 *
    // 0.25 = 22.5 at scale 1 and twice that at scale 2.
    const std::pair<float, float> cases[] = {{1, 22.5f}, {2, 45}, {0, 0}};  // time scale, arm angle at 0.25 s
    for (auto [timeScale, angle] : cases) {
        SkeletonAnimation& cat = addCat("raise", timeScale);
        EXPECT_NEAR(cat.skeleton().bones()[kArmBone].rotation, 0, 1e-4f) << "posed at once, without a fade";
        runFrames(scene, 15);
        EXPECT_NEAR(cat.skeleton().bones()[kArmBone].rotation, angle, 0.05f) << "time scale " << timeScale;
        cat.object().destroy();
        // Flushed at once so that the next row starts without this cat in the scene.
        scene.flushDestroyed();
    }
}

TEST_F(SkeletonAnimationTest, EventsArriveDuringItsUpdate) {
    SkeletonAnimation& cat = addCat("short");
    std::vector<long> completedInFrame;
    cat.state().addListener(AnimationEvent::Complete,
                            [&](TrackEntry&) { completedInFrame.push_back(scene.time().frameCount); });
    bool started = false;
    // Track 1 lets "wag" play beside "short" instead of replacing it. The callback is attached
    // after setAnimation has returned, which is early enough only because the start event waits
    // for the update.
    cat.state().setAnimation(1, "wag", false)->onStart = [&started](TrackEntry&) { started = true; };
    EXPECT_FALSE(started) << "nothing is delivered outside the component's update";
    runFrame(scene);
    EXPECT_TRUE(started);
    runFrames(scene, 60);  // "short" loops every 0.25 s, "wag" completes once at 0.5 s
    // 61 frames are just over one second: "short" completes at 0.25, 0.5, 0.75 and 1 s, and "wag"
    // adds one. The extra frame keeps rounding from losing the completion at 1 s.
    EXPECT_EQ(completedInFrame.size(), 5u);
}

TEST_F(SkeletonAnimationTest, StateWorksWhileInactiveAndAdvancesOnceActive) {
    SkeletonAnimation& cat = addCat("", 1, false);
    TrackEntryPtr entry = cat.state().setAnimation(0, "raise", false);
    ASSERT_TRUE(entry);
    runFrames(scene, 30);
    // The entry exists and can be held while the object is inactive, but the 30 frames must not
    // have moved it. The next 30, run while active, bring it to 0.5 s.
    EXPECT_FLOAT_EQ(entry->trackTime(), 0);
    cat.object().setActive(true);
    runFrames(scene, 30);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, WorldBoundsFollowTheObjectAndWorldScale) {
    SkeletonAnimation& cat = addCat("");
    cat.worldScale = 0.1f;
    cat.object().transform().setLocalPosition({2, 1, 0});
    // Asked for without running a frame after the move. The tail bone at x -3 carries no slot, so
    // the left edge comes from the ellipse.
    Rect bounds = cat.worldBounds();
    // The body ellipse spans x -2..2, y -1..1; the eye sits on the hand at x 15 (radius 0.5).
    EXPECT_NEAR(bounds.min.x, 2 - 0.2f, 1e-3f);
    // The eye's right edge is 15 + 0.5 = 15.5, scaled by 0.1 to 1.55 and shifted by the object's x
    // of 2.
    EXPECT_NEAR(bounds.max.x, 2 + 1.55f, 1e-3f);
    EXPECT_NEAR(bounds.min.y, 1 - 0.1f, 1e-3f);
    EXPECT_NEAR(bounds.max.y, 1 + 0.1f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, MissingLibraryOrFileLogsAndPlaysNothing) {
    LogCapture log;
    SkeletonAnimation& missing = addCat("raise");
    // Changed after addCat has activated the object, so the test also relies on the new path being
    // used when state() is called.
    missing.skeletonFile = "art/none.json";
    EXPECT_EQ(missing.state().setAnimation(0, "raise", true), nullptr);
    EXPECT_TRUE(log.contains("ANIM: art/none.json: cannot open "));

    Scene bare;
    SceneObject& o = bare.createObject("lonely");
    auto& cat = o.addComponent<SkeletonAnimation>();
    runFrame(bare);
    EXPECT_TRUE(log.contains("ANIM: no skeleton library in the scene; lonely draws nothing"));
    EXPECT_TRUE(cat.skeleton().bones().empty());

    // A path that leads out of the library's root gives an empty skeleton, as a scene without a
    // library does.
    SkeletonAnimation& escaping = addCat("");
    escaping.skeletonFile = "../secrets.json";
    EXPECT_TRUE(escaping.skeleton().bones().empty());
    EXPECT_TRUE(log.contains("ANIM: refused skeleton path '../secrets.json'"));
}

TEST_F(SkeletonAnimationTest, DrawsShapesAndPicturesThroughTheSceneRendererTintedByItsColour) {
    SoftwareRenderDevice device(40, 40);
    Atlas atlas;
    SceneRenderer renderer(device, atlas);
    renderer.attach(scene);
    scene.screen() = {40, 40};
    SceneObject& camera = scene.createObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().setLocalPosition({0, 0, -10});
    // The size is half the view's height, so 4 units fill the 40 pixels.
    camera.addComponent<Camera>().orthographicSize = 2;  // 10 pixels per unit
    SkeletonAnimation& cat = addCat("");
    cat.worldScale = 0.5f;  // the body ellipse is 2 x 1 world units: 20 x 10 pixels at the centre

    struct Case {
        const char* animation;  // "" shows the orange ellipse, "card" the atlas's white picture
        Color tint;
        int r, g, b;
    };
    // The tint multiplies each channel: the fill's green of 136 becomes 68 at 0.5, and the white
    // picture's red of 255 becomes about 128.
    const Case cases[] = {{"", Color::white(), 255, 136, 0},
                          {"", {1, 0.5f, 1, 1}, 255, 68, 0},
                          {"card", {0.5f, 1, 1, 1}, 128, 255, 255}};
    // The rows share one cat, so "card" comes last: nothing takes its animation off the track
    // again.
    for (const Case& c : cases) {
        cat.color = c.tint;
        // No fade, so the picture is fully in place in the one frame that is rendered.
        if (*c.animation) cat.state().setAnimation(0, c.animation, false)->mixDuration = 0;
        runFrame(scene);
        renderer.render(scene);
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(device.readPixels(pixels));
        // Four bytes per pixel and 40 pixels per row: row 20, column 20.
        const uint8_t* centre = &pixels[(20 * 40 + 20) * 4];
        EXPECT_NEAR(centre[0], c.r, 2) << c.animation;
        EXPECT_NEAR(centre[1], c.g, 2) << c.animation;
        EXPECT_NEAR(centre[2], c.b, 2) << c.animation;
        // The body reaches only 5 pixels up. Each row expects a red of at least 128 there, so a
        // red below 100 cannot be the body's.
        const uint8_t* above = &pixels[(12 * 40 + 20) * 4];  // 0.8 units up: outside the body
        EXPECT_LT(above[0], 100) << "the camera's background shows around the skeleton";
    }
}

TEST(SkeletonAnimationReflection, RegistersItsAuthoredFields) {
    ComponentRegistry registry;
    registerRenderComponents(registry);
    registerAnimComponents(registry);
    const ComponentType* type = registry.find("SkeletonAnimation");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->create, nullptr);
    // Checks presence and kind only; a further registered field would not fail the test.
    const std::pair<const char*, FieldKind> fields[] = {
        {"skeletonFile", FieldKind::String}, {"animationName", FieldKind::String}, {"loop", FieldKind::Bool},
        {"timeScale", FieldKind::Float},     {"worldScale", FieldKind::Float},     {"sortingOrder", FieldKind::Int},
        {"color", FieldKind::Color}};
    for (auto [name, kind] : fields) {
        const FieldInfo* field = type->findField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->kind, kind) << name;
    }
    // Checked first because the next line dereferences the same lookup.
    ASSERT_NE(registry.find("Renderer"), nullptr);
    EXPECT_TRUE(type->isA(*registry.find("Renderer")));
}

}  // namespace
}  // namespace engine
