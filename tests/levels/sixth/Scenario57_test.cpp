// Scenario 57, the train code: every switch report is one entry, lit yellow on its lamp and shown in
// its slot; the eighth entry decides. The right code turns the lamps green and sends the train off;
// a wrong one, wherever its mistake lies, is only found at the eighth entry and then blinks the lamps
// red, yellow, red and dark over 0.9 s, flips every switch back and starts the attempt again.

#include "game/levels/scenarios/Scenario57.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

const std::vector<int> kRightCode{1, 3, 1, 4, 2, 3, 4, 2};

class Scenario57Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        train = level.level<Scenario57>();
        ASSERT_TRUE(train);
    }
    void press(int switchIndex) { level.harness.tap(level.at("switch" + std::to_string(switchIndex))); }
    void enter(const std::vector<int>& entries) {
        for (int entry : entries)
            press(entry);
    }
    // The lamps from left to right: Y yellow, R red, G green, - dark.
    [[nodiscard]] std::string lamps() const {
        std::string out;
        for (int i = 1; i <= 8; ++i) {
            const std::string lamp = "lamp" + std::to_string(i) + "/";
            const bool y = level.shown(lamp + "yellow"), r = level.shown(lamp + "red"),
                       g = level.shown(lamp + "green");
            out += (y + r + g) > 1 ? '?' : y ? 'Y' : r ? 'R' : g ? 'G' : '-';
        }
        return out;
    }
    // The slots from left to right: the colour initial of the switch shown, or - when empty.
    [[nodiscard]] std::string slots() const {
        std::string out;
        for (int i = 1; i <= 8; ++i) {
            char shown = '?';
            for (const char* colour : {"empty", "red", "blue", "green", "yellow"})
                if (level.shown("slot" + std::to_string(i) + "/" + colour))
                    shown = colour[0] == 'e' ? '-' : static_cast<char>(colour[0] - 'a' + 'A');
            out += shown;
        }
        return out;
    }
    [[nodiscard]] bool leverUp(int switchIndex) const {
        return level.shown("switch" + std::to_string(switchIndex) + "/leverUp");
    }

    LevelUnderTest level{"Scenario57"};
    Scenario57* train = nullptr;
};

TEST_F(Scenario57Test, TheRightCodeTurnsTheLampsGreenAndTheTrainLeavesOnce) {
    enter(kRightCode);
    EXPECT_EQ(lamps(), "GGGGGGGG");
    EXPECT_EQ(slots(), "RGRYBGYB");
    EXPECT_TRUE(train->finalAnimationStart);
    const engine::Transform& trainAt = level.find("train")->transform();
    level.harness.seconds(9.8f);
    EXPECT_LT(trainAt.localPosition().x, -10.0f);
    EXPECT_GT(trainAt.localPosition().x, Scenario57::kTrainGoneX) << "the drive takes 10 s";
    level.harness.seconds(0.3f);
    EXPECT_FLOAT_EQ(trainAt.localPosition().x, Scenario57::kTrainGoneX);
    EXPECT_EQ(level.completions(), 1);

    // Later taps still flip their switch and are logged, but are no entries.
    const bool lever = leverUp(2);
    press(2);
    EXPECT_NE(leverUp(2), lever);
    EXPECT_TRUE(level.harness.log().contains("indexTag = 2"));
    EXPECT_EQ(train->enterCode, kRightCode);
    EXPECT_EQ(lamps(), "GGGGGGGG");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

struct WrongCode {
    const char* name;
    std::vector<int> entries;
};

class Scenario57WrongCode : public Scenario57Test, public ::testing::WithParamInterface<WrongCode> {};

TEST_P(Scenario57WrongCode, IsFoundOnlyAtTheEighthEntryAndResetsTheAttempt) {
    const std::vector<int>& entries = GetParam().entries;
    enter({entries.begin(), entries.end() - 1});
    EXPECT_EQ(lamps(), "YYYYYYY-") << "seven entries, nothing decided yet";
    EXPECT_EQ(train->enterCode.size(), 7u);
    bool leversBefore[5];
    for (int s = 1; s <= 4; ++s)
        leversBefore[s] = leverUp(s);

    level.harness.down(level.at("switch" + std::to_string(entries.back()))); // the eighth entry
    EXPECT_TRUE(train->enterCode.empty());
    EXPECT_EQ(slots(), "--------") << "the slots clear at once";
    EXPECT_EQ(lamps(), "RRRRRRRR");
    // The eighth tap flipped its own switch, and the reset flipped every switch once more.
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(leverUp(s), s == entries.back() ? leversBefore[s] : !leversBefore[s]) << "switch " << s;
    level.harness.up();
    level.harness.seconds(0.3f);
    EXPECT_EQ(lamps(), "YYYYYYYY");
    level.harness.seconds(0.3f);
    EXPECT_EQ(lamps(), "RRRRRRRR");
    level.harness.seconds(0.3f);
    EXPECT_EQ(lamps(), "--------");
    EXPECT_FALSE(train->finalAnimationStart);

    enter(kRightCode); // no penalty: the next attempt starts at the first position
    EXPECT_EQ(lamps(), "GGGGGGGG");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenario57, Scenario57WrongCode,
                         ::testing::Values(WrongCode{"LastEntryWrong", {1, 3, 1, 4, 2, 3, 4, 1}},
                                           WrongCode{"FirstEntryWrong", {2, 3, 1, 4, 2, 3, 4, 2}},
                                           WrongCode{"AllTheSameSwitch", {4, 4, 4, 4, 4, 4, 4, 4}}),
                         [](const ::testing::TestParamInfo<WrongCode>& param) { return param.param.name; });

TEST_F(Scenario57Test, AnIndexNoSwitchHasIsAnEntryThatMakesTheCodeWrong) {
    enter({1, 3, 1, 4, 2, 3, 4});
    // No switch reports 5: a call of the hook stands for one.
    train->TargetReached(5);
    EXPECT_TRUE(level.harness.log().contains("indexTag = 5"));
    EXPECT_TRUE(train->enterCode.empty());
    EXPECT_EQ(lamps(), "RRRRRRRR");
    EXPECT_FALSE(train->finalAnimationStart);
}

TEST_F(Scenario57Test, AnEntryDuringTheBlinkCountsButTheBlinkStillDarkensItsLamp) {
    enter({2, 2, 2, 2, 2, 2, 2, 2});
    level.harness.seconds(0.1f);
    press(1); // within 0.9 s of the wrong code
    EXPECT_EQ(train->enterCode, std::vector<int>{1});
    EXPECT_EQ(lamps().front(), 'Y');
    EXPECT_EQ(slots(), "R-------");
    level.harness.seconds(1.0f);
    EXPECT_EQ(lamps(), "--------") << "the pending steps of the blink turned it dark";
    EXPECT_EQ(train->enterCode, std::vector<int>{1}) << "but the entry is kept";

    enter({3, 1, 4, 2, 3, 4, 2});
    EXPECT_EQ(lamps(), "GGGGGGGG");
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
