// The third run as a whole: the six levels play one after another through the game's own scene,
// from the thirteenth level of the play order to the eighteenth pass (each level's own solution and
// hint are held to the bar of every level in tests/levels/catalogue). Beside it, what needs the
// game's interface: the food level answered on the goal text itself, and the mouse level's extra
// hint paid with keys. The run renders each level under the game's interface: into a temporary
// folder, or into TIBBLE_LEVEL_SHOTS when that names one.

#include "engine/platform/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

namespace game::test {
namespace {

// Template names in play order (order indexes 12 to 17).
constexpr const char* kRun[] = {"Scenario42",  "Scenario13", "Scenario34",
                                "Scenario102", "Scenario4",  "Scenario11"};
constexpr int kFirstOrderIndex = 12;

// The game's scene with the first two runs passed, as a player who has just finished level 12 has it.
class ThirdRunInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        h.store().setInt("progressIndex", kFirstOrderIndex);
        h.store().setInt("RateUsShown", 1); // no rating dialog over a passed screen
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    // From the title screen, the play button and then the level list's button of a level, the way
    // the player starts it; the level made.
    engine::SceneObject* start(int orderIndex) {
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        ScenarioBtnClicked* button = nullptr;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            auto* b = o.getComponent<ScenarioBtnClicked>();
            if (b && o.activeInHierarchy() && b->indexScenario == orderIndex) button = b;
        });
        const std::optional<engine::Vec2> at =
            button ? engine::screenPointOfElement(button->object()) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no button for order index " << orderIndex;
            return nullptr;
        }
        h.tapScreen(*at);
        h.frames(2);
        return GameManager::instance->currentScenario.get();
    }
    void play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(h.runScript(script, &error)) << error;
    }

    GameHarness h;
};

TEST_F(ThirdRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    ASSERT_NE(start(kFirstOrderIndex), nullptr);
    for (int i = 0; i < 6; ++i) {
        const char* expected = kRun[i];
        SCOPED_TRACE(expected);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, expected);
        EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, kFirstOrderIndex + i);
        levelScreenshot(h, expected, "game");
        play(solutionScript(expected));
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(Player::getProgressIndex(), kFirstOrderIndex + i + 1);
        if (i < 5) {
            play("tap-bound GoToNextScenario\n");
            h.frames(2);
        }
    }
}

TEST_F(ThirdRunInTheGame, TheFoodAppearsWhenTheGoalTextItselfIsTouched) {
    constexpr int kFoodOrderIndex = kFirstOrderIndex + 3;
    h.store().setInt("progressIndex", kFoodOrderIndex);
    engine::SceneObject* level = start(kFoodOrderIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, "Scenario102");
    engine::SceneObject* goalText = h.find("LevelUI/scenarioGoal/goalText");
    ASSERT_NE(goalText, nullptr);
    ASSERT_TRUE(goalText->activeInHierarchy());
    const std::optional<engine::Vec2> words = engine::screenPointOfElement(*goalText);
    ASSERT_TRUE(words);

    h.tapScreen(*words + engine::Vec2{-300, 0}); // on the words, left of the middle
    EXPECT_TRUE(level->find("bowl/bowlSousage")->activeSelf());
    h.seconds(kCompletionSeconds + 0.2f);
    EXPECT_EQ(h.log().count(kCompletedLine), 1);
    EXPECT_EQ(Player::getProgressIndex(), kFoodOrderIndex + 1);
}

struct ExtraHintCase {
    int keys;
    bool revealed; // otherwise the key shop opens
    int keysAfter;
};

class MouseLevelExtraHint : public ThirdRunInTheGame, public ::testing::WithParamInterface<ExtraHintCase> {};

TEST_P(MouseLevelExtraHint, TheNoteOnTheWallShowsTheThreeTouchesForTenKeys) {
    constexpr int kMouseOrderIndex = kFirstOrderIndex + 4;
    const ExtraHintCase c = GetParam();
    h.store().setInt("progressIndex", kMouseOrderIndex);
    Player::setKeys(c.keys);
    engine::SceneObject* level = start(kMouseOrderIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, "Scenario4");

    play("tap-name extraTip\n");
    EXPECT_EQ(level->find("extraClue")->activeSelf(), c.revealed);
    EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
    EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed);
    EXPECT_EQ(Player::getKeys(), c.keysAfter);
    EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
    if (c.revealed) levelScreenshot(h, "Scenario4", "extra-hint");
}

INSTANTIATE_TEST_SUITE_P(ThirdRun, MouseLevelExtraHint,
                         ::testing::Values(ExtraHintCase{9, false, 9}, ExtraHintCase{10, true, 0},
                                           ExtraHintCase{50, true, 40}),
                         [](const ::testing::TestParamInfo<ExtraHintCase>& param) {
                             return std::to_string(param.param.keys) + "Keys";
                         });

} // namespace
} // namespace game::test
