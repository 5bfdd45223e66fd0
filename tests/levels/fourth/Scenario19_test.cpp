// Scenario 19, the train: the rod catches the key only once it has the magnet, the key turns only once
// it is in the lock, and the third turn sends the train off once while the fish stops bobbing.

#include "engine/render/SpriteRenderer.h"
#include "game/ambient/Fish.h"
#include "game/levels/scenarios/Scenario19.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <string>
#include <vector>

namespace game::test {
namespace {

class Scenario19Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.root) << level.error;
        train = level.level<Scenario19>();
        ASSERT_TRUE(train);
        key = level.find("trainKey"); // held on to: catching it moves it under the hook
    }
    void magnetOnRod() { level.play("drag-name magnet rodOff 20\nwait 3\n"); }
    void fishKey() { level.play("drag-name rodOn trainKey 30\nwait 3\n"); }
    void keyToLock() { level.play("drag-name rodOn cabLock 30\nwait 3\n"); }
    void turn(const char* look) { level.play(std::string("tap-name ") + look + "\n"); }
    float trainX() const { return level.find("train")->transform().localPosition().x; }
    float fishY() const { return level.find("pondFish")->transform().position().y; }

    LevelUnderTest level{"Scenario19"};
    Scenario19* train = nullptr;
    engine::SceneObject* key = nullptr;
};

TEST_F(Scenario19Test, EachStepWaitsForTheOneBeforeIt) {
    struct Step {
        int report;
        bool magnet, caught, inLock;
    };
    // Reports stand for arrivals that touches cannot bring about in that state (the rod without
    // its magnet is not draggable, the key on the pond's bottom cannot reach the lock).
    const std::vector<Step> steps = {
        {1, false, false, false}, // the key cannot be caught before the magnet is on
        {2, false, false, false}, // nor brought to the lock
        {0, true, false, false},  {2, true, false, false}, {0, true, false, false}, {1, true, true, false},
        {1, true, true, false},   {2, true, true, true},   {7, true, true, true},
    };
    for (const Step& s : steps) {
        train->TargetReached(s.report);
        EXPECT_EQ(train->isTriggeredMagnito, s.magnet) << "report " << s.report;
        EXPECT_EQ(train->isTriggeredKey, s.caught) << "report " << s.report;
        EXPECT_EQ(train->isTriggeredTrain, s.inLock) << "report " << s.report;
    }
    EXPECT_EQ(key->parent(), train->rodHook.get());
    EXPECT_TRUE(level.shown("train/keyInLock"));
    EXPECT_FALSE(level.shown("rodOn"));
}

TEST_F(Scenario19Test, TheRodFishesTheKeyOutOfTheWaterAndTheKeyOpensTheLock) {
    const engine::Vec3 keyAt = key->transform().position();
    magnetOnRod();
    EXPECT_TRUE(level.shown("rodOn"));
    EXPECT_FALSE(level.shown("rodOff"));
    EXPECT_FALSE(level.shown("magnet"));

    // The rod at the lock before it has the key: nothing.
    keyToLock();
    EXPECT_FALSE(train->isTriggeredTrain);
    EXPECT_EQ(key->transform().position(), keyAt);

    fishKey();
    EXPECT_TRUE(train->isTriggeredKey);
    EXPECT_EQ(key->getComponent<engine::SpriteRenderer>()->color, engine::Color::white())
        << "out of the water";
    level.play("drag-by rodOn 2 2 10\nwait 3\n");
    EXPECT_NE(key->transform().position(), keyAt) << "the key hangs from the hook";

    keyToLock();
    EXPECT_TRUE(train->isTriggeredTrain);
    EXPECT_FALSE(level.shown("rodOn"));
    EXPECT_TRUE(level.shown("train/keyInLock"));
}

TEST_F(Scenario19Test, TheThirdTurnStartsTheTrainOnceAndStopsTheFish) {
    magnetOnRod();
    fishKey();
    keyToLock();
    turn("keyInLock");
    turn("keyTurn1");
    EXPECT_EQ(train->keyTap, 2);
    EXPECT_TRUE(level.shown("train/keyTurn2"));
    level.waitForReport();
    EXPECT_EQ(level.completions(), 0);
    EXPECT_FLOAT_EQ(trainX(), 0.0f);

    turn("keyTurn2");
    EXPECT_TRUE(level.shown("train/keyTurn3"));
    EXPECT_FALSE(level.shown("train/keyTurn2"));
    EXPECT_TRUE(train->finalAnimationStart);
    const float fishAt = fishY();
    level.harness.seconds(Scenario19::kTrainSeconds / 2);
    EXPECT_LT(trainX(), 0.0f);
    EXPECT_GT(trainX(), Scenario19::kTrainGoneLocalX);
    turn("keyTurn3"); // the fully turned key takes no fourth turn
    EXPECT_EQ(train->keyTap, Scenario19::kTurns);
    EXPECT_TRUE(level.shown("train/keyTurn3"));
    level.harness.seconds(Scenario19::kTrainSeconds / 2 + 0.1f);
    EXPECT_FLOAT_EQ(trainX(), Scenario19::kTrainGoneLocalX);
    EXPECT_FLOAT_EQ(fishY(), fishAt) << "the fish stopped bobbing";
    EXPECT_EQ(level.completions(), 1);
}

TEST_F(Scenario19Test, LeavingForTheLevelListStopsTheFish) {
    level.harness.seconds(0.3f);
    train->DestroyScenario();
    const float fishAt = fishY();
    level.harness.seconds(1.5f);
    EXPECT_FLOAT_EQ(fishY(), fishAt);
    EXPECT_FALSE(train->finalAnimationStart);
}

} // namespace
} // namespace game::test
