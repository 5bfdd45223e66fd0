/*
 * Taps the objects of one scene of switches and calls their components directly, then checks which
 * children are shown and which numbers reached the recording level. The item, the fish and the
 * switch react to taps and report; the lamp and the character set are driven by method calls
 * alone. Reports gather in one list for the whole test, so later expectations include the earlier
 * entries.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "game/levels/framework/FishTap.h"
#include "game/levels/framework/PultToggle.h"
#include "game/levels/framework/PultTurnCheck.h"
#include "game/levels/framework/SetCharacter.h"
#include "game/levels/framework/TapItem.h"

#include <array>

namespace game::test {
namespace {

class TapComponentsTest : public FrameworkTest {
protected:
    void SetUp() override {
        level = load("switches.json");
        h.frames(1);
    }
    // Which lamps are lit: yellow, red, green.
    [[nodiscard]] std::array<bool, 3> lamps() const {
        return {shown("lamp/yellow"), shown("lamp/red"), shown("lamp/green")};
    }
    RecordingLevel* level = nullptr;
};

TEST_F(TapComponentsTest, ATapOnAnotherObjectOfTheSameNameCollectsTheItem) {
    h.tap({-4, 3});  // the sticker named "star"
    // The item and the sticker are both named "star", so they are told apart by their index under
    // the root. The tap hits child 1, but child 0 is the one that goes: the match is by name.
    EXPECT_FALSE(root->child(0)->activeSelf());
    EXPECT_TRUE(root->child(1)->activeSelf());
    EXPECT_EQ(level->reached, (std::vector<int>{1}));
    EXPECT_EQ(h.log().count("==> TargetReached"), 1);
}

TEST_F(TapComponentsTest, ACollectedItemCannotBeTappedAgainUntilResetObject) {
    engine::SceneObject& star = *root->child(0);
    h.tap({-6, 3});
    EXPECT_FALSE(star.activeSelf());
    EXPECT_EQ(level->reached, (std::vector<int>{1}));
    h.tap({-6, 3});
    // Both places that could collect the item are tried, its own and that of the sticker with the
    // same name.
    h.tap({-4, 3});
    EXPECT_EQ(level->reached.size(), 1u);
    star.getComponent<TapItem>()->ResetObject();
    EXPECT_TRUE(star.activeSelf());
    h.tap({-6, 3});
    EXPECT_EQ(level->reached, (std::vector<int>{1, 1}));
}

TEST_F(TapComponentsTest, ATapBesideAnItemCollectsNothing) {
    h.tap({-5, 1});
    EXPECT_TRUE(level->reached.empty());
    EXPECT_TRUE(root->child(0)->activeSelf());
}

TEST_F(TapComponentsTest, FishTapReportsOnceUntilPlayResetAnimation) {
    h.tap({0, 3});
    h.tap({0, 3});
    EXPECT_EQ(level->reached, (std::vector<int>{4}));
    EXPECT_FALSE(shown("fish/on"));
    EXPECT_TRUE(shown("fish/off"));
    // The reset does two things: it swaps the on and off pictures back, and it lets the next tap
    // report again.
    component<FishTap>("fish").PlayResetAnimation();
    EXPECT_TRUE(shown("fish/on"));
    EXPECT_FALSE(shown("fish/off"));
    h.tap({0, 3});
    EXPECT_EQ(level->reached, (std::vector<int>{4, 4}));
}

TEST_F(TapComponentsTest, PultToggleFlipsAndReportsOnEveryTap) {
    h.tap({4, 3});
    EXPECT_FALSE(shown("switch/on"));
    EXPECT_TRUE(shown("switch/off"));
    h.tap({4, 3});
    EXPECT_EQ(level->reached, (std::vector<int>{5, 5}));
    EXPECT_TRUE(shown("switch/on")) << "two taps leave it as it was";
    EXPECT_FALSE(shown("switch/off"));
    // After two taps the switch is on again, and the reset turns it off. It is a flip and not a
    // return to a fixed state, and it sends no report, so the list stays at two.
    component<PultToggle>("switch").PlayResetAnimation();
    EXPECT_FALSE(shown("switch/on")) << "a reset of an untouched switch flips it";
    EXPECT_TRUE(shown("switch/off"));
    EXPECT_EQ(level->reached.size(), 2u);
}

TEST_F(TapComponentsTest, PultTurnCheckLightsOneLampAtATime) {
    using Lamps = std::array<bool, 3>;
    PultTurnCheck& lamp = component<PultTurnCheck>("lamp");
    lamp.TurnOn();
    EXPECT_EQ(lamps(), (Lamps{true, false, false}));
    lamp.TurnRight();
    EXPECT_EQ(lamps(), (Lamps{false, false, true}));
    lamp.TurnWrong();
    EXPECT_EQ(lamps(), (Lamps{false, true, false}));
    lamp.TurnReset();
    EXPECT_EQ(lamps(), (Lamps{false, false, false}));
}

TEST_F(TapComponentsTest, PultTurnCheckBlinksRedYellowRedThenDarkEvenWhenTurnedRightMeanwhile) {
    using Lamps = std::array<bool, 3>;
    PultTurnCheck& lamp = component<PultTurnCheck>("lamp");
    lamp.PlayResetAnimation();
    EXPECT_EQ(lamps(), (Lamps{false, true, false})) << "red at once";
    h.seconds(0.1f);
    // A call made during the blinking shows its own lamp at once but does not stop the sequence.
    // Green stays lit only until the next timed change.
    lamp.TurnRight();
    EXPECT_EQ(lamps(), (Lamps{false, false, true}));
    struct Step {
        float at;  // seconds since PlayResetAnimation
        Lamps lit;
    };
    // The samples lie 0.05 s either side of the changes near 0.3, 0.6 and 0.9 s, so a frame more
    // or less does not decide the result.
    const Step steps[] = {{0.25f, {false, false, true}}, {0.35f, {true, false, false}}, {0.55f, {true, false, false}},
                          {0.65f, {false, true, false}}, {0.85f, {false, true, false}}, {0.95f, {false, false, false}}};
    // Starts at 0.1 because that much time has already passed. The loop turns times since the
    // start into waits, the first one being 0.25 - 0.1 = 0.15 s.
    float now = 0.1f;
    for (const Step& s : steps) {
        h.seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(lamps(), s.lit) << "at " << s.at << " s";
    }
}

TEST_F(TapComponentsTest, SetCharacterShowsOneCharacterAtATime) {
    SetCharacter& characters = component<SetCharacter>("characters");
    characters.OnChar(1);
    EXPECT_FALSE(shown("characters/mouse"));
    EXPECT_TRUE(shown("characters/dog"));
    EXPECT_EQ(characters.getIndex(), 1);
    characters.OffAllChars();
    EXPECT_FALSE(shown("characters/dog"));
    // Hiding every character keeps the last index, so getIndex alone does not tell whether a
    // character is visible.
    EXPECT_EQ(characters.getIndex(), 1);
    characters.OnChar(2);
    EXPECT_FALSE(shown("characters/mouse"));
    EXPECT_FALSE(shown("characters/dog"));
    EXPECT_TRUE(shown("characters/frog"));
    EXPECT_EQ(characters.getIndex(), 2);
    characters.OnChar(3);  // past the end of the list: nothing changes
    EXPECT_TRUE(shown("characters/frog"));
    EXPECT_EQ(characters.getIndex(), 2);
}

}  // namespace
}  // namespace game::test
