// The component gallery (content/scenes/gallery.json): it loads strictly, shows every framework and
// ambient component, and its cards answer real touches. With TIBBLE_GALLERY_SHOTS set to a folder,
// the test also writes the gallery's screenshots there (docs/screens/gallery holds the current ones).

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "game/ambient/Fly.h"
#include "game/levels/framework/ScenarioMain.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace game::test {
namespace {

const char* const kGalleryComponents[] = {
    "TouchDrag",        "TDFive",         "CollisionDetectionObj", "TwoCollisionDetector", "TapItem",
    "FishTap",          "PultToggle",     "PultTurnCheck",         "ObjShakeAction",       "SetCharacter",
    "RotateObjectDelta", "MoveToSide",    "MoveToSide24",          "MoveToSideAndCheck",   "LineTouchChecker",
    "FramePiece",       "CatAnimation",   "MouseRun",              "Fly",                  "DogPupil",
    "Fish",             "MouseEye",       "MiceStay",              "shipAnimation",        "BaloonFly",
    "FrameChange",      "RectTransformRotate"};

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LoadResult result = h.loadScene("scenes/gallery.json");
        ASSERT_TRUE(result.ok()) << result.error;
        h.frames(1);
    }
    engine::SceneObject& card(const std::string& path) {
        engine::SceneObject* o = h.find("Gallery/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Shows one of the two pages (0 or 1), or a close-up of a point.
    void look(engine::Vec2 at, float orthographicSize = 5.4f) {
        engine::Camera* camera = h.scene().mainCamera();
        camera->transform().setPosition({at.x, at.y, -10});
        camera->orthographicSize = orthographicSize;
    }
    void shot(const std::string& name) {
        const char* folder = std::getenv("TIBBLE_GALLERY_SHOTS");
        if (!folder) return;
        EXPECT_TRUE(h.screenshot(std::string(folder) + "/" + name + ".png")) << name;
    }
    GameHarness h;
};

TEST_F(GalleryTest, ShowsEveryFrameworkAndAmbientComponent) {
    std::set<std::string> present;
    h.scene().forEachObject([&](engine::SceneObject& o) {
        for (const auto& c : o.components())
            if (c->type()) present.insert(c->type()->name);
    });
    for (const char* name : kGalleryComponents) EXPECT_TRUE(present.count(name)) << name << " is not in the gallery";
}

TEST_F(GalleryTest, TheCardsAnswerRealTouches) {
    h.seconds(1);
    shot("page1");
    // The cheese onto the plate, the star collected, the fish eaten, the toggle switched.
    h.drag({-8.5f, 1.6f}, {-5.9f, 1.6f});
    EXPECT_EQ(h.log().count("==> TargetReached"), 1);
    h.tap({-3.8f, 3.5f});
    h.tap({-2.4f, 3.5f});
    h.tap({-1.0f, 3.5f});
    EXPECT_EQ(h.log().count("==> TargetReached"), 4);
    EXPECT_FALSE(card("Switches/star").activeSelf());
    // The dial's arrow turned up to the star.
    std::vector<engine::Vec2> around;
    for (int degrees = 5; degrees <= 90; degrees += 5) {
        const float a = static_cast<float>(degrees) * engine::kDegToRad;
        around.push_back({2.4f + 1.1f * std::cos(a), 2.2f + 1.1f * std::sin(a)});
    }
    h.down({3.5f, 2.2f});
    for (engine::Vec2 p : around) h.move(p);
    h.up();
    EXPECT_EQ(h.log().count("==> TargetReached"), 5);
    // The lever pushed up lights the bulb; the knob slid; the plunger pressed.
    h.drag({6.0f, 1.0f}, {6.0f, 2.7f});
    EXPECT_TRUE(card("Sliders/bulbOn").activeSelf());
    h.drag({6.0f, 3.7f}, {8.0f, 3.7f});
    h.drag({7.2f, -1.3f}, {7.2f, -2.0f});
    // A toy into the box.
    h.drag({1.0f, -1.9f}, {3.3f, -3.3f});
    EXPECT_EQ(h.log().count("==> TargetReached"), 6);
    h.seconds(0.5f);
    shot("page1-played");
}

TEST_F(GalleryTest, TheSecondPageAndTibble) {
    look({19.2f, 0});
    h.seconds(1.3f);
    shot("page2");
    card("Flies/fly1").getComponent<Fly>()->FlyToJar();
    h.seconds(1.6f);
    EXPECT_NEAR(card("Flies/fly1").transform().localScale().x, 0.4f, 1e-4f);
    shot("page2-fly-in-jar");
    look({21.6f, -0.7f}, 3.1f);
    shot("tibble-idle");
    auto* level = card("Cat").getComponent<ScenarioMain>();
    ASSERT_NE(level, nullptr);
    level->CaseCompleted();
    h.seconds(1.0f);
    EXPECT_TRUE(card("Cat/checkMark").activeSelf());
    engine::TrackEntryPtr happy = card("Cat/Tibble").getComponent<engine::SkeletonAnimation>()->state().current(1);
    ASSERT_TRUE(happy);
    EXPECT_EQ(happy->animationName(), "happy");
    shot("tibble-happy");
}

}  // namespace
}  // namespace game::test
