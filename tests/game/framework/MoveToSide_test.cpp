/*
 * Loads one scene of sliders and drives them with simulated finger strokes, then reads positions,
 * sprite bounds and active flags back from the scene. The knob covers sideways sliding with a dead
 * zone, the plunger covers vertical sliding that squeezes a spring, and the lever covers swapping
 * two bulbs at a height. Positions carry over from one stroke to the next within a test, so each
 * expected number depends on the strokes before it.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/levels/framework/MoveToSide.h"
#include "game/levels/framework/MoveToSide24.h"
#include "game/levels/framework/MoveToSideAndCheck.h"

namespace game::test {
namespace {

using engine::Vec2;

class MoveToSideTest : public FrameworkTest {
protected:
    void SetUp() override {
        level = load("sliders.json");
        h.frames(1);
    }
    float knobX() { return position("knob").x; }
    RecordingLevel* level = nullptr;
};

TEST_F(MoveToSideTest, AFingerInsideTheDeadZoneNeverMovesTheKnob) {
    // The finger travels 1.0 in total but is never more than 0.25 from where it went down, so the
    // dead zone is measured from the start of the touch and not along the path.
    stroke({0, 3}, {{0.1f, 3}, {0.25f, 3}, {0.1f, 3}, {0, 3}, {-0.25f, 3}, {0, 3}});
    EXPECT_EQ(knobX(), 0);
}

TEST_F(MoveToSideTest, PastTheDeadZoneTheKnobMovesByTheCrossingStepAndEveryStepAfter) {
    h.down({0, 3});
    for (float x : {0.1f, 0.2f}) h.move({x, 3});
    EXPECT_EQ(knobX(), 0);
    // At 0.35 the finger leaves the dead zone, and the knob gets only the last step, 0.35 - 0.2 =
    // 0.15. The earlier 0.2 is lost, so the knob stays that far behind the finger.
    h.move({0.35f, 3});
    EXPECT_NEAR(knobX(), 0.15f, 1e-3f) << "the crossing step, not the travel before it";
    h.move({0.5f, 3});
    EXPECT_NEAR(knobX(), 0.3f, 1e-3f);
    h.move({0.4f, 3});
    EXPECT_NEAR(knobX(), 0.2f, 1e-3f) << "back again, without a new dead zone";
    h.up();
    // The dead zone is armed again for the next slide.
    stroke({0.2f, 3}, {{0.4f, 3}, {0.2f, 3}});
    EXPECT_NEAR(knobX(), 0.2f, 1e-3f);
}

TEST_F(MoveToSideTest, TheKnobSlidesOnlyAlongXButIsClampedOnBothAxes) {
    MoveToSide& knob = component<MoveToSide>("knob");
    knob.useY = true;
    object("knob").transform().setPosition({0, 3.8f, 0});  // above topY
    // No finger is down in this frame, so the clamp to topY works without a touch.
    h.frames(1);
    EXPECT_NEAR(position("knob").y, 3.5f, 1e-4f);
    // The steps add 1, 1 and 7, which would bring the knob to 9 without the clamp.
    stroke({0, 3.5f}, {{1, 3.5f}, {2, 2}, {9, 0}});
    EXPECT_EQ(knobX(), 3) << "clamped at rightX";
    EXPECT_NEAR(position("knob").y, 3.5f, 1e-4f) << "the finger's vertical travel is ignored";
    stroke({3, 3.5f}, {{2, 3.5f}, {-12, 3.5f}});
    EXPECT_EQ(knobX(), -3);
}

TEST_F(MoveToSideTest, ATouchBesideTheKnobSlidesNothing) {
    stroke({1.5f, 3}, {{2, 3}, {3, 3}});
    EXPECT_EQ(knobX(), 0);
}

TEST_F(MoveToSideTest, ThePlungerSqueezesTheSpringWithoutADeadZoneKeepingItsFootInPlace) {
    const auto springBounds = [this] { return object("spring").getComponent<engine::SpriteRenderer>()->worldBounds(); };
    h.down({-5, -1.3f});
    h.move({-5, -1.4f});
    EXPECT_NEAR(position("plunger").y, -1.4f, 1e-3f) << "no dead zone";
    // Taken after the first small squeeze, so that the deeper one has a height to be compared
    // with.
    const float firstHeight = springBounds().size().y;
    EXPECT_NEAR(springBounds().min.y, -3.4f, 1e-3f);
    h.move({-5, -2.4f});
    EXPECT_NEAR(position("plunger").y, -2.4f, 1e-3f);
    EXPECT_LT(springBounds().size().y, firstHeight) << "squeezed further";
    EXPECT_NEAR(springBounds().min.y, -3.4f, 1e-3f) << "its foot stays";
    EXPECT_NEAR(object("spring").transform().localScale().x, 2, 1e-5f);
    const float squeezed = springBounds().size().y;
    h.move({-5, -2});
    EXPECT_NEAR(position("plunger").y, -2, 1e-3f);
    EXPECT_EQ(springBounds().size().y, squeezed) << "going up leaves the spring alone";
    h.move({-5, -9});
    EXPECT_NEAR(position("plunger").y, -3, 1e-3f) << "clamped at bottomY";
    h.up();
    EXPECT_TRUE(h.log().contains("newSize = "));
    EXPECT_TRUE(h.log().contains("delta = "));
}

TEST_F(MoveToSideTest, TheLeverAboveItsHeightPutsTheLitBulbInPlaceOfTheDarkOne) {
    // Read before the swap, because the lit bulb has to take over this exact place.
    const engine::Vec3 darkAt = position("bulbOff");
    // The finger stays down at 0.5, below the switching height, so the same slide can go on to 1.5
    // and cross it.
    stroke({5, -1}, {{5, -0.5f}, {5, 0.5f}}, /*lift=*/false);
    EXPECT_TRUE(shown("bulbOff"));
    EXPECT_FALSE(shown("bulbOn"));
    h.move({5, 1.5f});
    h.up();
    EXPECT_FALSE(shown("bulbOff"));
    EXPECT_TRUE(shown("bulbOn"));
    EXPECT_EQ(position("bulbOn"), darkAt);
}

}  // namespace
}  // namespace game::test
