// Scenario 12, the milk: pouring moves as much as the source holds and the destination can take,
// the display follows each pour, and the bowl takes the liter of the selected jug only when it holds
// exactly one. (The note on the wall, an extra hint, is played in the game: SecondRun_test.cpp.)

#include "engine/physics/Collider2D.h"
#include "engine/render/TextRenderer.h"
#include "game/levels/scenarios/Scenario12.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <array>

namespace game::test {
namespace {

using Amounts = std::array<int, 3>; // liters in the 8, 5 and 3 liter jugs

// The tests play through real taps, then compare the level's own counts with what the jugs show.
class Scenario12Test : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so the tests use milk without a
    // null check.
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        milk = level.level<Scenario12>();
        ASSERT_TRUE(milk);
    }
    void touch(const std::string& name) {
        level.harness.tap(level.find(name)->getComponent<engine::Collider2D>()->bounds().center());
    }
    // The first touch selects and the second pours, so no jug may be selected beforehand;
    // otherwise the first touch would already pour into from.
    void pour(const std::string& from, const std::string& to) {
        touch(from);
        touch(to);
    }
    // These counts change at the touch itself, while the milk surface needs about a second to
    // follow.
    [[nodiscard]] Amounts amounts() const {
        return {milk->boxMilk8.currentValue, milk->boxMilk5.currentValue, milk->boxMilk3.currentValue};
    }
    [[nodiscard]] std::string label(const std::string& box) const {
        return level.find(box + "/label")->getComponent<engine::TextRenderer>()->text;
    }
    // The height is local to the jug, so it does not depend on where the jug stands.
    [[nodiscard]] float surface(const std::string& box, const std::string& milkName) const {
        return level.find(box + "/" + milkName)->transform().localPosition().y;
    }

    LevelUnderTest level{"Scenario12"};
    Scenario12* milk = nullptr;
};

TEST_F(Scenario12Test, PoursMoveWhatFitsAndTheDisplayFollows) {
    struct Pour {
        const char* from;
        const char* to;
        Amounts after;
    };
    // Each pour moves the smaller of the source's content and the destination's free space. In the
    // last one the 3 liter jug holds 3 but the 5 liter jug has room for 2, which leaves 1.
    const Pour pours[] = {
        {"box5", "box3", {8, 0, 0}},                              // from an empty jug: nothing moves
        {"box8", "box3", {5, 0, 3}}, {"box8", "box3", {5, 0, 3}}, // into a full jug: nothing moves
        {"box3", "box5", {5, 3, 0}}, {"box8", "box3", {2, 3, 3}}, {"box3", "box5", {2, 5, 1}},
    };
    for (const Pour& p : pours) {
        pour(p.from, p.to);
        EXPECT_EQ(amounts(), p.after) << p.from << " -> " << p.to;
        EXPECT_EQ(amounts()[0] + amounts()[1] + amounts()[2], 8);
        // The selection ends even when nothing moved, so the next pair starts afresh.
        EXPECT_FALSE(milk->activObject.get());
        for (const char* hand : {"box8/hand8", "box5/hand5", "box3/hand3"})
            EXPECT_FALSE(level.shown(hand));
        level.harness.seconds(1.05f);
    }
    EXPECT_EQ(label("box8"), "2");
    EXPECT_EQ(label("box5"), "5");
    EXPECT_EQ(label("box3"), "1");
    // The surface rises in proportion to the jug's capacity: 2 of 8 liters is a quarter of the
    // range.
    EXPECT_FLOAT_EQ(surface("box8", "milk8"),
                    Scenario12::minValue + (Scenario12::maxValue - Scenario12::minValue) / 8.0f * 2.0f);
    EXPECT_EQ(surface("box5", "milk5"), Scenario12::maxValue);
    EXPECT_FLOAT_EQ(surface("box3", "milk3"), -3.1f + 3.65f * 1.0f / 3.0f);
}

TEST_F(Scenario12Test, TwoLitersOfThreeStandAtTwoThirdsOfTheWayUp) {
    // The amounts go 3 5 0, 3 2 3, 6 2 0, 6 0 2. The pours follow without waiting for the
    // surfaces, and the last one still decides where they settle.
    for (auto [from, to] : {std::pair{"box8", "box5"}, {"box5", "box3"}, {"box3", "box8"}, {"box5", "box3"}})
        pour(from, to);
    ASSERT_EQ(amounts(), (Amounts{6, 0, 2}));
    level.harness.seconds(1.05f);
    EXPECT_FLOAT_EQ(surface("box3", "milk3"), -3.1f + 3.65f * 2.0f / 3.0f);
    EXPECT_EQ(surface("box5", "milk5"), Scenario12::minValue);
}

TEST_F(Scenario12Test, TouchingTheSelectedJugAgainKeepsItSelected) {
    touch("box8");
    touch("box8");
    EXPECT_EQ(milk->activObject.get(), milk->box8.get());
    EXPECT_TRUE(level.shown("box8/hand8"));
    EXPECT_TRUE(level.shown("box8/select8"));
    EXPECT_EQ(amounts(), (Amounts{8, 0, 0}));
}

TEST_F(Scenario12Test, TheBowlIgnoresAnEmptySelectionAndJugsNotHoldingOneLiter) {
    touch("bowl");
    EXPECT_FALSE(milk->activObject.get());
    touch("box8");
    touch("bowl"); // eight liters
    EXPECT_EQ(milk->activObject.get(), milk->box8.get()) << "the selection stays";
    EXPECT_TRUE(level.shown("box8/hand8"));
    // The 8 liter jug is still selected, so this touch pours 3 liters and clears the selection;
    // the next one selects the 3 liter jug.
    touch("box3");
    touch("box3");
    touch("bowl"); // three liters
    EXPECT_EQ(milk->activObject.get(), milk->box3.get());
    EXPECT_FALSE(level.shown("bowl/bowlFull"));
    EXPECT_EQ(amounts(), (Amounts{5, 0, 3}));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
}

TEST_F(Scenario12Test, TheBowlWithTheOneLiterJugSolvesTheLevel) {
    // The amounts go 5 0 3, 5 3 0, 2 3 3, 2 5 1, leaving the single liter in the smallest jug.
    for (auto [from, to] : {std::pair{"box8", "box3"}, {"box3", "box5"}, {"box8", "box3"}, {"box3", "box5"}})
        pour(from, to);
    level.harness.seconds(1.05f);
    touch("box3");
    touch("bowl");
    EXPECT_TRUE(level.shown("bowl/bowlFull"));
    // The liter leaves the jugs for the bowl, so their sum drops from 8 to 7.
    EXPECT_EQ(amounts(), (Amounts{2, 5, 0}));
    EXPECT_EQ(label("box3"), "1") << "the label stays as it was";
    EXPECT_TRUE(level.shown("box3/hand3"));
    level.waitForReport();
    EXPECT_EQ(surface("box3", "milk3"), Scenario12::minValue);
    EXPECT_EQ(level.completions(), 1);
    // Zero liters is not exactly one, so a repeated touch must not report a second completion.
    touch("bowl"); // the jug is empty now
    level.waitForReport();
    EXPECT_EQ(level.completions(), 1);
}

} // namespace
} // namespace game::test
