/*
 * Checks how a rectangle is worked out from anchors, pivot, offset and size delta, and how the
 * canvas scale, the tree above, the object's transform and the camera enter into it. Tests build a
 * canvas and its elements through the fixture, then compare the rectangle around the world corners
 * with numbers worked out by hand. On an overlay canvas those are screen pixels, on a camera
 * canvas world units. Some tests change the screen, the tree or the camera and read again without
 * a layout pass, so the getters have to answer from the current state.
 */
#include "engine/core/Log.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::Placement;
using test::worldRect;
using RectTransformTest = test::UiTest;

void expectRect(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, eps);
    EXPECT_NEAR(actual.min.y, expected.min.y, eps);
    EXPECT_NEAR(actual.max.x, expected.max.x, eps);
    EXPECT_NEAR(actual.max.y, expected.max.y, eps);
}

// The name becomes the suffix of the generated test's name, so it has to be unique and hold only
// letters, digits and underscores. The placement lists anchorMin, anchorMax, pivot, position and
// size, in canvas units.
struct AnchorCase {
    const char* name;
    Screen screen;
    Placement placement;
    Rect expected; // screen pixels
};

class Anchors : public test::UiTest, public testing::WithParamInterface<AnchorCase> {};

// Pixels are canvas units times the scale. For narrow_screen_scales_down, 200 x 100 becomes 150 x
// 75 about (720, 540), hence 645 to 795 and 502.5 to 577.5. With stretched anchors the size is a
// difference from the parent's: -40 about a middle pivot takes 20 off each side.
TEST_P(Anchors, PlaceTheElementAgainstTheScreenInOverlayMode) {
    scene.screen() = GetParam().screen;
    SceneObject& root = canvas("Canvas");
    auto& rect = *element(root, "element", GetParam().placement).getComponent<RectTransform>();
    expectRect(worldRect(rect), GetParam().expected);
}

// Screens: 1920x1080 (the reference, scale 1), 2560x1080 (wider: scale 1, canvas 2560 wide),
// 1440x1080 (4:3: scale 0.75, canvas 1920 x 1440).
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    testing::Values(AnchorCase{"centred",
                               {1920, 1080},
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                               {{860, 490}, {1060, 590}}},
                    AnchorCase{"offset_from_centre",
                               {1920, 1080},
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, -200}, {200, 100}},
                               {{1160, 290}, {1360, 390}}},
                    AnchorCase{"top_right_corner",
                               {1920, 1080},
                               {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
                               {{1810, 1020}, {1910, 1070}}},
                    AnchorCase{"stretched_with_margins",
                               {1920, 1080},
                               {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                               {{20, 20}, {1900, 1060}}},
                    AnchorCase{"bottom_strip",
                               {1920, 1080},
                               {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}},
                               {{0, 30}, {1920, 150}}},
                    AnchorCase{"pivot_bottom_left",
                               {1920, 1080},
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}},
                               {{960, 540}, {1160, 640}}},
                    AnchorCase{"wide_screen_corner_hugs_the_edge",
                               {2560, 1080},
                               {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
                               {{2450, 1020}, {2550, 1070}}},
                    AnchorCase{"wide_screen_centre_stays_centred",
                               {2560, 1080},
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                               {{1180, 490}, {1380, 590}}},
                    AnchorCase{"narrow_screen_scales_down",
                               {1440, 1080},
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                               {{645, 502.5f}, {795, 577.5f}}},
                    AnchorCase{"narrow_screen_top_edge",
                               {1440, 1080},
                               {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1920, 100}},
                               {{0, 1005}, {1440, 1080}}}),
    [](const testing::TestParamInfo<AnchorCase>& param) { return param.param.name; });

// The scale is the smaller of width / 1920 and height / 1080, and the canvas is the screen divided
// by it. At 1080 x 1080 that is min(0.5625, 1) = 0.5625, giving 1920 x 1920: the spare room goes
// to the height, and neither side drops below the reference.
TEST_F(RectTransformTest, CanvasKeepsTheReferenceResolutionOnScreen) {
    const struct {
        Screen screen;
        float scale;
        Vec2 size;
    } cases[] = {{{1920, 1080}, 1, {1920, 1080}},
                 {{960, 540}, 0.5f, {1920, 1080}},
                 {{2400, 1080}, 1, {2400, 1080}},
                 {{1080, 1080}, 0.5625f, {1920, 1920}},
                 {{3840, 2160}, 2, {1920, 1080}}};
    SceneObject& root = canvas("Canvas");
    const Canvas& c = *root.getComponent<Canvas>();
    for (const auto& k : cases) {
        scene.screen() = k.screen;
        EXPECT_FLOAT_EQ(c.scaleFactor(), k.scale) << k.screen.width << "x" << k.screen.height;
        EXPECT_NEAR(c.size().x, k.size.x, 1e-2f);
        EXPECT_NEAR(c.size().y, k.size.y, 1e-2f);
        EXPECT_GE(c.size().x, 1920 - 1e-2f);
        EXPECT_GE(c.size().y, 1080 - 1e-2f);
    }
}

// The corner is anchored to the top left, so its place shows that the bare canvas counts as 1920 x
// 1080: the upper edge is 1080 - 10 = 1070. The raycast shows that hit testing finds the element
// there too.
TEST_F(RectTransformTest, ACanvasWithoutARectangleStillHasTheScreens) {
    SceneObject& root = scene.createObject("Bare");
    root.addComponent<Canvas>();
    auto& corner = *element(root, "corner", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 100}})
                        .getComponent<RectTransform>();
    expectRect(worldRect(corner), {{10, 970}, {110, 1070}});
    EXPECT_EQ(events.raycast({50, 1000}), &corner.object());
}

TEST_F(RectTransformTest, AResizedScreenKeepsAnchoredOffsets) {
    SceneObject& root = canvas("Canvas");
    auto& corner = *element(root, "corner", {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 100}})
                        .getComponent<RectTransform>();
    expectRect(worldRect(corner), {{1800, 20}, {1900, 120}});
    // The scale stays 1 while the right edge moves from 1920 to 2560, so the element shifts by 640
    // and keeps its offset of -20.
    scene.screen() = {2560, 1080};
    layoutCanvases(scene);
    EXPECT_EQ(corner.anchoredPosition(), (Vec2{-20, 20}));
    expectRect(worldRect(corner), {{2440, 20}, {2540, 120}});
}

TEST_F(RectTransformTest, AMoveOfTheObjectMovesTheElement) {
    SceneObject& root = canvas("Canvas");
    SceneObject& o = element(root, "prize", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
    auto& rect = *o.getComponent<RectTransform>();
    o.transform().setPosition({1000, 700, 0}); // as a tween moves it, in world space
    // The offset is the new position less the anchor at the screen centre: (1000 - 960, 700 - 540)
    // = (40, 160).
    layoutCanvases(scene);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{40, 160}));
    expectRect(worldRect(rect), {{950, 650}, {1050, 750}});
    // A copy made field by field (the way the game copies the list button) lands there too.
    const FieldInfo* field =
        ComponentRegistry::global().typeOf<RectTransform>()->findField("anchoredPosition");
    ASSERT_NE(field, nullptr);
    // Read through the field's address and not the getter, so the new offset has to be stored
    // there.
    EXPECT_EQ(*static_cast<Vec2*>(field->address(rect)), (Vec2{40, 160}));
}

TEST_F(RectTransformTest, NestedElementsFollowTheirParentsRectangle) {
    SceneObject& root = canvas("Canvas");
    SceneObject& panel =
        element(root, "panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {600, 400}});
    auto& bar =
        *element(panel, "bar", {{0, 0}, {1, 0}, {0, 0}, {0, 10}, {-20, 30}}).getComponent<RectTransform>();
    // The panel spans (760, 340) to (1360, 740). The bar stretches along its bottom with a width
    // of 600 - 20 = 580, and since the pivot is at the left, the shortfall comes off the right
    // end.
    expectRect(worldRect(bar), {{760, 350}, {1340, 380}});
    EXPECT_FLOAT_EQ(bar.size().x, 580);

    // The progress bar's mask: its width set directly, its height kept.
    auto& mask = *element(panel, "mask", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {500, 40}})
                      .getComponent<RectTransform>();
    mask.setWidth(123);
    EXPECT_EQ(mask.size(), (Vec2{123, 40}));
    expectRect(worldRect(mask), {{760, 520}, {883, 560}});
    // Setting a size solves for the delta: on the stretched axis 290 - 600 = -310, while on the
    // other one the delta is the size itself, 60.
    bar.setSize({290, 60});
    EXPECT_EQ(bar.sizeDelta, (Vec2{-310, 60}))
        << "a stretched element keeps its anchors and sizes by the delta";
}

// Each change works on the tree the earlier ones left, so their order matters and the paths given
// to find() follow the moves. The size of fill is its parent's plus (20, 10): a parent without a
// rectangle counts as zero, a newly added rectangle as 100 x 100, a root canvas as the screen.
// Under another canvas, bare goes back to its own 100 x 100. Once fill is a root canvas, its
// anchors and delta no longer count and it takes the screen's 1920 x 1080.
TEST_F(RectTransformTest, AnElementFollowsEveryChangeOfTheTreeAboveIt) {
    SceneObject& root = canvas("Canvas");
    SceneObject& wide = element(root, "wide", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    element(root, "small", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
    scene.createObject("bare");
    // Stretched over its parent's rectangle, 20 by 10 more.
    auto& fill = *element(wide, "fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 10}})
                      .getComponent<RectTransform>();
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
        Vec2 size;
    };
    const Change changes[] = {
        {"as built", [](Scene&) {}, {620, 410}},
        {"its parent resized",
         [](Scene& s) {
             s.find("Canvas/wide")->getComponent<RectTransform>()->sizeDelta = {800, 400};
         },
         {820, 410}},
        {"moved under another element",
         [](Scene& s) {
             s.find("Canvas/wide/fill")->transform().setParent(&s.find("Canvas/small")->transform(), false);
         },
         {320, 210}},
        {"moved under an object without a rectangle",
         [](Scene& s) {
             s.find("Canvas/small/fill")->transform().setParent(&s.find("bare")->transform(), false);
         },
         {20, 10}},
        {"its parent given a rectangle",
         [](Scene& s) { s.find("bare")->addComponent<RectTransform>(); },
         {120, 110}},
        {"its parent made a canvas", [](Scene& s) { s.find("bare")->addComponent<Canvas>(); }, {1940, 1090}},
        {"that canvas moved under the first one, a plain element of it",
         [](Scene& s) { s.find("bare")->transform().setParent(&s.find("Canvas")->transform(), false); },
         {120, 110}},
        {"a canvas of its own",
         [](Scene& s) {
             s.find("Canvas/bare/fill")->transform().setParent(nullptr, false);
             s.find("fill")->addComponent<Canvas>();
         },
         {1920, 1080}},
    };
    for (const Change& c : changes) {
        (void)fill.rect(); // read before the change
        c.apply(scene);
        // No layout pass runs after the change, so a size kept from the earlier read would fail
        // here.
        EXPECT_EQ(fill.size(), c.size) << c.what;
    }
}

TEST_F(RectTransformTest, TurningTheObjectTurnsTheRectangleAboutItsPivot) {
    SceneObject& root = canvas("Canvas");
    auto& rect = *element(root, "spinner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                      .getComponent<RectTransform>();
    for (int frame = 0; frame < 9; ++frame)
        rect.rotate({0, 0, 10}); // as RectTransformRotate turns it
    // Nine turns of 10 degrees make 90, so width and height change places about the pivot at (960,
    // 540): 100 wide, 200 high.
    expectRect(worldRect(rect), {{910, 440}, {1010, 640}});
    EXPECT_NEAR(rect.transform().eulerAngles().z, 90, 1e-3f);
    const Vec3 centre = rect.worldCenter();
    EXPECT_NEAR(centre.x, 960, 1e-3f);
    EXPECT_NEAR(centre.y, 540, 1e-3f);
}

TEST_F(RectTransformTest, CameraCanvasElementsHaveWorldPositions) {
    camera({0, 0, -10}, 5.4f); // 0.01 world units per screen pixel at 1920 x 1080
    SceneObject& root = canvas("Canvas", CanvasMode::Camera);
    auto& keys = *element(root, "keyIcon", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}})
                      .getComponent<RectTransform>();
    auto& centre = *element(root, "goal").getComponent<RectTransform>();
    // The view is 19.2 x 10.8 units with its top-right corner at (9.6, 5.4). The offset of 20 is
    // 0.2 units and the size of 100 is 1, hence 9.6 - 0.2 = 9.4 and 9.4 - 1 = 8.4.
    expectRect(worldRect(keys), {{8.4f, 4.2f}, {9.4f, 5.2f}});
    EXPECT_NEAR(keys.worldCenter().z, 0, 1e-5f) << "the plane lies planeDistance in front of the camera";
    expectRect(worldRect(centre), {{-0.5f, -0.5f}, {0.5f, 0.5f}});
}

TEST_F(RectTransformTest, CameraCanvasFollowsTheCameraAndTheScreen) {
    Camera& cam = camera({5, -2, -10}, 10.8f); // 0.02 units per pixel
    SceneObject& root = canvas("Canvas", CanvasMode::Camera);
    auto& keys =
        *element(root, "keyIcon", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}}).getComponent<RectTransform>();
    expectRect(worldRect(keys), {{5 + 19.2f - 2, -2 + 10.8f - 2}, {5 + 19.2f, -2 + 10.8f}});
    cam.transform().setPosition({0, 0, -10});
    scene.screen() = {1440, 1080}; // scale 0.75: a canvas unit is 0.75 pixels, 0.015 world units
    // The view is now 1440 * 0.02 = 28.8 wide, so its right edge is at 14.4, and the element is
    // 100 * 0.015 = 1.5 across.
    expectRect(worldRect(keys), {{14.4f - 1.5f, 10.8f - 1.5f}, {14.4f, 10.8f}});
}

TEST_F(RectTransformTest, CameraCanvasWithoutACameraIsDrawnAsAnOverlay) {
    // Capturing starts before the canvas is built, so a message logged while building it counts
    // too. The total has to be exactly one: a warning repeated on a later read would fail.
    LogCapture log;
    SceneObject& root = canvas("Lonely", CanvasMode::Camera);
    auto& rect = *element(root, "e").getComponent<RectTransform>();
    expectRect(worldRect(rect), {{910, 490}, {1010, 590}});
    EXPECT_EQ(log.count("UI: camera canvas 'Lonely' has no camera to face; it is drawn as an overlay"), 1);
}

} // namespace
} // namespace engine
