// Scenario 43, the code box: the entered digits travel along the displays so that they read in the
// order typed; either 5 button types a 5; six digits are checked, and a wrong code shows for 0.5 s,
// untouchable, before the panel clears and every button comes back; the right one lifts the lid
// 0.8 s after the last digit.

#include "game/levels/framework/SetCharacter.h"
#include "game/levels/scenarios/Scenario43.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

// Characters are numbered by their place in the display's list, which starts at 0, so -1 can never
// be mistaken for one.
constexpr int kNothing = -1;
// The displays of the list in the order they stand on screen, left to right.
constexpr int kScreenOrder[] = {4, 3, 5, 1, 2, 0};

class Scenario43Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        box = level.level<Scenario43>();
        ASSERT_TRUE(box);
    }
    // Takes button numbers, not digits: button 7 types a 5. A button that has already been pressed
    // is gone, so repeating its number taps the empty place and enters nothing.
    void press(std::initializer_list<int> buttons) {
        for (int b : buttons)
            level.harness.tap(level.at("codePanel/btn" + std::to_string(b)));
    }
    // The character display `k` shows, or kNothing.
    [[nodiscard]] int shownOn(int k) const {
        const SetCharacter& display = *box->setCharacters[static_cast<size_t>(k)].get();
        int shown = kNothing;
        for (size_t i = 0; i < display.chars.size(); ++i)
            if (display.chars[i]->activeSelf()) {
                // At most one character may be active on a display. If a second is found the test
                // fails here, and the later index is the one returned.
                EXPECT_EQ(shown, kNothing) << "display " << k << " shows two characters";
                shown = static_cast<int>(i);
            }
        return shown;
    }
    // What the panel reads, left to right.
    [[nodiscard]] std::vector<int> panel() const {
        // Displays are visited in screen order, not list order. With 0, 5, 1 typed, displays 4, 3
        // and 5 are empty and displays 1, 2 and 0 give 0, 5, 1.
        std::vector<int> read;
        for (int k : kScreenOrder)
            read.push_back(shownOn(k));
        return read;
    }
    [[nodiscard]] int buttonsShown() const {
        int shown = 0;
        for (int b = 0; b < 8; ++b)
            shown += level.shown("codePanel/btn" + std::to_string(b)) ? 1 : 0;
        return shown;
    }
    // The height is relative to the lid's parent, the same measure as Scenario43::kLidLocalY.
    [[nodiscard]] float lidY() const { return level.find("lid")->transform().localPosition().y; }

    LevelUnderTest level{"Scenario43"};
    Scenario43* box = nullptr;
};

TEST_F(Scenario43Test, TheDigitsReadInTheOrderTypedTheNewestOnDisplayZero) {
    // Each new digit enters on display 0 and pushes the older ones one place to the left. After
    // three presses the 1 is on display 0, the 5 on display 2 and the 0 on display 1.
    press({0, 5, 1});
    EXPECT_EQ(shownOn(1), 0);
    EXPECT_EQ(shownOn(2), 5);
    EXPECT_EQ(shownOn(0), 1);
    for (int k : {5, 3, 4})
        EXPECT_EQ(shownOn(k), kNothing) << "display " << k;
    EXPECT_EQ(panel(), (std::vector<int>{kNothing, kNothing, kNothing, 0, 5, 1}));
    press({4, 7, 6});
    EXPECT_EQ(panel(), (std::vector<int>{0, 5, 1, 4, 5, 6}));
    // The code holds the characters typed, not the buttons: button 7 was pressed fifth, yet the
    // fifth entry is 5.
    EXPECT_EQ(box->enterCode, (std::vector<int>{0, 5, 1, 4, 5, 6}));
}

TEST_F(Scenario43Test, APressedButtonIsGoneUntilTheAttemptEndsAndOtherTouchesEnterNothing) {
    // The second press of 3 falls on the place the button has left, so one digit is entered, not
    // two.
    press({3, 3});
    level.harness.tap(level.at("boxBody") + engine::Vec2{3.0f, 1.5f});
    level.harness.tap(level.at("lid"));
    level.harness.tap(level.at("dominoBoard"));
    EXPECT_EQ(box->enterCode, std::vector<int>{3});
    EXPECT_EQ(box->selectedItems, 1);
    EXPECT_FALSE(level.shown("codePanel/btn3"));
    EXPECT_TRUE(level.shown("codePanel/socket3")) << "the button's empty place shows";
    // Of the eight buttons only button 3 is missing.
    EXPECT_EQ(buttonsShown(), 7);
}

TEST_F(Scenario43Test, EitherFiveButtonTypesTheFirstFiveAndTheBoxOpens) {
    // The two orders differ only in where buttons 5 and 7 stand. Both come out as 0, 5, 1, 4, 5,
    // 6, so which of the two buttons supplies which 5 makes no difference.
    for (const std::vector<int>& order :
         {std::vector<int>{0, 5, 1, 4, 7, 6}, std::vector<int>{0, 7, 1, 4, 5, 6}}) {
        LevelUnderTest fresh("Scenario43");
        ASSERT_TRUE(fresh.root) << fresh.error;
        for (int b : order)
            fresh.harness.tap(fresh.at("codePanel/btn" + std::to_string(b)));
        const engine::Transform& lid = fresh.find("lid")->transform();
        // Read after the sixth press and before any waiting, while the lid has yet to move, so it
        // serves as the resting height for both checks below.
        const float closedY = lid.localPosition().y;
        fresh.harness.seconds(0.7f);
        EXPECT_EQ(lid.localPosition().y, closedY) << "the lid waits 0.8 s";
        EXPECT_FALSE(fresh.shown("checkMark"));
        // Together with the 0.7 s before, this makes 0.9 s, so the two checks close in on the 0.8
        // s delay from both sides.
        fresh.harness.seconds(0.2f);
        EXPECT_GT(lid.localPosition().y, closedY);
        EXPECT_TRUE(fresh.shown("checkMark"));
        EXPECT_FALSE(fresh.shown("codePanel/wrongMark"));
        // Enough time for the lid to finish its rise, as the next check wants its final height and
        // not merely some movement.
        fresh.harness.seconds(3.0f);
        EXPECT_FLOAT_EQ(lid.localPosition().y, Scenario43::kLidLocalY);
        EXPECT_EQ(fresh.completions(), 1);
    }
}

TEST_F(Scenario43Test, AWrongCodeShowsHalfASecondUntouchableThenThePanelClears) {
    struct Wrong {
        const char* what;
        std::initializer_list<int> buttons;
        std::vector<int> reads;
    };
    // Every case uses six different buttons, because a repeated one would enter nothing and leave
    // the code a digit short. In the last case buttons 7 and 1 change places, which gives 0, 5, 5,
    // 4, 1, 6.
    const Wrong wrongs[] = {
        {"first digit", {1, 5, 0, 4, 7, 6}, {1, 5, 0, 4, 5, 6}},
        {"last digit", {0, 5, 1, 4, 7, 2}, {0, 5, 1, 4, 5, 2}},
        {"the fives swapped in", {0, 5, 7, 4, 1, 6}, {0, 5, 5, 4, 1, 6}},
    };
    for (const Wrong& w : wrongs) {
        LevelUnderTest fresh("Scenario43");
        ASSERT_TRUE(fresh.root) << fresh.error;
        Scenario43& b = *fresh.level<Scenario43>();
        for (int button : w.buttons)
            fresh.harness.tap(fresh.at("codePanel/btn" + std::to_string(button)));
        EXPECT_TRUE(fresh.shown("codePanel/wrongMark")) << w.what;
        fresh.harness.frames(10);
        // Button 3 is in none of the wrong codes, so it is still on the panel and only the lock on
        // touches keeps it from being taken.
        fresh.harness.tap(fresh.at("codePanel/btn3")); // ignored while the wrong code shows
        EXPECT_EQ(b.enterCode.size(), 6u) << w.what;
        EXPECT_TRUE(fresh.shown("codePanel/btn3")) << w.what;
        // The ten frames, the tap and this wait together go past the 0.5 s for which the wrong
        // code shows.
        fresh.harness.seconds(0.3f);
        EXPECT_EQ(b.selectedItems, 0) << w.what << ": cleared 0.5 s after the sixth digit";
        EXPECT_TRUE(b.enterCode.empty());
        EXPECT_FALSE(fresh.shown("codePanel/wrongMark"));
        for (int k = 0; k < 6; ++k) {
            const SetCharacter& display = *b.setCharacters[static_cast<size_t>(k)].get();
            // Every character of every display is looked at, so a digit left over on any of the
            // six would be found.
            for (const engine::Ref<engine::SceneObject>& c : display.chars)
                EXPECT_FALSE(c->activeSelf()) << k;
        }
        for (int button = 0; button < 8; ++button)
            EXPECT_TRUE(fresh.shown("codePanel/btn" + std::to_string(button))) << w.what << " " << button;
        fresh.waitForReport();
        EXPECT_EQ(fresh.completions(), 0) << w.what;
        // A loose limit is enough here: it tells a lid that stayed down from one that was lifted.
        EXPECT_LT(fresh.find("lid")->transform().localPosition().y, 1.0f);
    }
}

TEST_F(Scenario43Test, AfterAResetTheNextDigitStandsOnDisplayZeroAndTheRightCodeStillOpens) {
    // Six different buttons that form a wrong code, which fills all six displays before the reset.
    press({6, 5, 4, 3, 2, 1});
    level.harness.seconds(0.6f);
    // The rest of the test types a new code from the beginning, so it stops here if the panel has
    // not been cleared.
    ASSERT_EQ(box->selectedItems, 0);
    press({0});
    EXPECT_EQ(shownOn(0), 0);
    // A position kept from the first attempt would put the digit on another display or leave old
    // ones showing.
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(shownOn(k), kNothing) << "display " << k;
    // These five follow the 0 already entered, which completes the right code with its sixth
    // digit.
    press({5, 1, 4, 7, 6});
    EXPECT_EQ(panel(), (std::vector<int>{0, 5, 1, 4, 5, 6}));
    // Just past the 0.8 s between the last digit and the lifting of the lid.
    level.harness.seconds(0.9f);
    EXPECT_TRUE(box->finalAnimationStart);
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
