/*
 * Presses, slides and releases a finger on a button that carries the click effect, then checks its
 * scale, its tint and the effect's two flags. Flags and tint change at once with the touch, while
 * the scale moves over time, so the scale is read only after stepping the harness. The button is
 * authored at scale 1.2, which exposes an effect that sets a fixed scale instead of changing the
 * one it finds.
 */
#include "engine/ui/UiImage.h"
#include "game/ui/ButtonClickEffect.h"
#include "tests/game/support/GameHarness.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

constexpr engine::Vec2 kOnButton{960, 540};
// Around the middle of a 1920 x 1080 screen, a 400 x 200 button at scale 1.2 spans x from 720 to
// 1200, so this point is well clear of it.
constexpr engine::Vec2 kBeside{200, 200};

class ButtonClickEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        const engine::LoadResult made = h.instantiateJson(R"({
            "name": "Canvas", "canvas": {"mode": "overlay"}, "rect": {},
            "children": [{"name": "btn", "transform": {"scale": 1.2}, "rect": {"sizeDelta": [400, 200]},
                          "image": {}, "button": {},
                          "components": [{"type": "ButtonClickEffect", "img": "@btn#Image"}]}]})");
        ASSERT_TRUE(made.ok()) << made.error;
        button = made.root->find("btn");
        effect = button->getComponent<ButtonClickEffect>();
        // Runs a frame so that the canvas and the effect are set up before the first touch.
        h.frames(1);
    }
    [[nodiscard]] float scale() const { return button->transform().localScale().x; }
    [[nodiscard]] engine::Color tint() const { return button->getComponent<engine::UiImage>()->color; }

    GameHarness h;
    engine::SceneObject* button = nullptr;
    ButtonClickEffect* effect = nullptr;
};

TEST_F(ButtonClickEffectTest, PressShrinksByTheEffectScaleAndReleaseRestores) {
    h.downScreen(kOnButton);
    EXPECT_TRUE(effect->isTap);
    EXPECT_TRUE(effect->effectPlaing);
    EXPECT_EQ(tint(), (engine::Color{0.8f, 0.8f, 0.8f, 1}));
    // Halfway through the half second the scale must still be above its target, which rules out a
    // jump. By 0.5 s it has arrived at 1.2 - 0.15 = 1.05.
    h.seconds(0.25f);
    EXPECT_GT(scale(), 1.05f) << "the shrink takes its time";
    h.seconds(0.25f);
    EXPECT_NEAR(scale(), 1.05f, 1e-4f) << "1.2 less 0.15: the change is relative";
    EXPECT_NEAR(button->transform().localScale().y, 1.05f, 1e-4f);

    h.up();
    EXPECT_FALSE(effect->isTap);
    EXPECT_FALSE(effect->effectPlaing);
    EXPECT_EQ(tint(), engine::Color::white());
    h.seconds(0.5f);
    EXPECT_NEAR(scale(), 1.2f, 1e-4f) << "the exit that follows the release adds nothing";
    // A further half second shows that nothing is still growing the button past 1.2.
    h.seconds(0.5f);
    EXPECT_NEAR(scale(), 1.2f, 1e-4f);
}

// The taps are only a few frames apart, so each starts while earlier scale changes are still
// running. Every press takes 0.15 away and every release adds it back; losing a single release
// would leave the button at 1.05.
TEST_F(ButtonClickEffectTest, AQuickTapEndsAtTheButtonsOwnScale) {
    for (int tap = 0; tap < 3; ++tap) {
        h.tapScreen(kOnButton);
        h.frames(3);
    }
    h.seconds(0.6f);
    EXPECT_NEAR(scale(), 1.2f, 1e-4f) << "overlapping shrinks and grows add up to nothing";
}

TEST_F(ButtonClickEffectTest, SlidingOffReleasesAndSlidingBackPressesAgain) {
    h.downScreen(kOnButton);
    h.seconds(0.5f);
    h.moveScreen(kBeside);
    EXPECT_FALSE(effect->effectPlaing);
    // The two flags part here: isTap follows the finger, effectPlaing follows the pressed look.
    EXPECT_TRUE(effect->isTap) << "the finger is still down";
    h.seconds(0.5f);
    EXPECT_NEAR(scale(), 1.2f, 1e-4f);

    h.moveScreen(kOnButton);
    EXPECT_TRUE(effect->effectPlaing);
    h.seconds(0.5f);
    EXPECT_NEAR(scale(), 1.05f, 1e-4f);
    h.up();
    h.seconds(0.6f);
    EXPECT_NEAR(scale(), 1.2f, 1e-4f);
}

TEST_F(ButtonClickEffectTest, AReleaseGivesTheImageBackItsOwnColourAndAPressDarkensIt) {
    const engine::Color green{0.36f, 0.72f, 0.36f, 0.9f};
    // Set after the effect's first frame, so the colour to restore must be the one found at the
    // press and not one remembered from the start.
    button->getComponent<engine::UiImage>()->color = green;
    h.downScreen(kOnButton);
    const engine::Color pressed = tint();
    // Green goes from 0.72 to 0.576 and red from 0.36 to 0.288, while alpha stays 0.9 so the
    // button does not turn more transparent.
    EXPECT_NEAR(pressed.g, green.g * 0.8f, 1e-4f) << "darkened, not replaced";
    EXPECT_NEAR(pressed.r, green.r * 0.8f, 1e-4f);
    EXPECT_EQ(pressed.a, green.a);
    h.moveScreen(kBeside); // slides off: released
    EXPECT_EQ(tint(), green);
    h.moveScreen(kOnButton); // back on while held: pressed again, from its own colour
    // Darkening the already darkened colour would give 0.72 * 0.8 * 0.8, about 0.46, instead of
    // 0.576.
    EXPECT_NEAR(tint().g, green.g * 0.8f, 1e-4f);
    h.up();
    EXPECT_EQ(tint(), green) << "a tapped button keeps its authored colour";
    effect->PlayEffect(false); // a second release changes nothing
    EXPECT_EQ(tint(), green);
}

TEST(ButtonClickEffectAlone, WorksWithoutAnImage) {
    GameHarness h;
    const engine::LoadResult made = h.instantiateJson(R"({
        "name": "Canvas", "canvas": {"mode": "overlay"}, "rect": {},
        "children": [{"name": "btn", "rect": {"sizeDelta": [400, 200]}, "image": {},
                      "components": [{"type": "ButtonClickEffect",
                                      "effectScale": 0.5, "effectDuration": 0.25}]}]})");
    ASSERT_TRUE(made.ok()) << made.error;
    h.frames(1);
    h.downScreen(kOnButton);
    h.seconds(0.25f);
    EXPECT_NEAR(made.root->find("btn")->transform().localScale().x, 0.5f, 1e-4f)
        << "authored scale and duration";
    h.up();
}

} // namespace
} // namespace game::test
