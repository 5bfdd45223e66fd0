// The fourth run as a whole: the six levels play one after another through the game's own scene,
// from the nineteenth level of the play order, picked on the level list, to the twenty-fourth pass
// (each level's own solution and hint are held to the bar of every level in tests/levels/catalogue);
// and the extra hints of the noughts and crosses and of the television, paid with keys. The run
// renders each level under the game's interface: into a temporary folder, or into
// TIBBLE_LEVEL_SHOTS when that names one.

#include "engine/runtime/EngineScriptWorld.h"
#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "game/core/ScenarioBtnClicked.h"
#include "tests/levels/support/LevelUnderTest.h"

#include <array>

namespace game::test {
namespace {

constexpr std::array<const char*, 6> kRun = {"Scenario19", "Scenario15", "Scenario20",
                                             "Scenario47", "Scenario24", "Scenario33"};
constexpr int kFirstOrderIndex = 18;
constexpr int kNoughtsAndCrossesIndex = kFirstOrderIndex + 2;

// The game's scene over a save whose waiting level is `progress`, and that level started from the
// play button and its button on the level list, the way the player starts it.
class FourthRunInTheGame : public ::testing::Test {
protected:
    engine::SceneObject* startAt(int progress) {
        h.store().setInt("progressIndex", progress);
        h.store().setInt("RateUsShown", 1); // no rating dialog over a passed screen
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        EXPECT_TRUE(scene.ok()) << scene.error;
        h.frames(1);
        if (!GameManager::instance) return nullptr;
        play("tap-bound OnpLayClicked\n");
        h.frames(2);
        std::optional<engine::Vec2> at;
        h.scene().forEachObject([&](engine::SceneObject& o) {
            const auto* button = o.getComponent<ScenarioBtnClicked>();
            if (button && o.activeInHierarchy() && button->indexScenario == progress)
                at = engine::screenPointOfElement(o);
        });
        if (!at) return nullptr;
        h.tapScreen(*at);
        h.frames(2);
        return GameManager::instance->currentScenario.get();
    }
    void play(const std::string& script) {
        std::string error;
        EXPECT_TRUE(h.runScript(script, &error)) << error;
    }

    GameHarness h;
};

TEST_F(FourthRunInTheGame, TheSixLevelsPlayOneAfterAnother) {
    ASSERT_NE(startAt(kFirstOrderIndex), nullptr);
    for (int i = 0; i < static_cast<int>(kRun.size()); ++i) {
        SCOPED_TRACE(kRun[i]);
        const engine::SceneObject* level = GameManager::instance->currentScenario.get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, kRun[i]);
        EXPECT_EQ(GameManager::instance->currentScenarioOrderIndex, kFirstOrderIndex + i);
        levelScreenshot(h, kRun[i], "game");
        play(solutionScript(kRun[i]));
        h.seconds(kCompletionSeconds + 1.0f);
        EXPECT_EQ(Player(h.scene()).getProgressIndex(), kFirstOrderIndex + i + 1);
        if (i + 1 < static_cast<int>(kRun.size())) {
            play("tap-bound GoToNextScenario\n");
            h.frames(2);
        }
    }
}

struct ExtraHintCase {
    int orderIndex;
    const char* level;
    int keys;
    bool revealed; // otherwise the key shop opens
    int keysAfter;
};

void PrintTo(const ExtraHintCase& c, std::ostream* out) {
    *out << c.level << " with " << c.keys << " keys";
}

class ExtraHint : public FourthRunInTheGame, public ::testing::WithParamInterface<ExtraHintCase> {};

// The noughts and crosses note shows who plays which mark, the television's shows the clock shaken.
TEST_P(ExtraHint, TheNoteOnTheWallShowsTheExtraClueForTenKeys) {
    const ExtraHintCase c = GetParam();
    h.store().setInt("keyCount", c.keys);
    engine::SceneObject* level = startAt(c.orderIndex);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->name, c.level);

    play("tap-name extraTip\n");
    EXPECT_EQ(level->find("extraClue")->activeSelf(), c.revealed);
    EXPECT_EQ(level->find("extraTip")->activeSelf(), !c.revealed);
    EXPECT_EQ(GameManager::instance->GameShop->activeSelf(), !c.revealed);
    EXPECT_EQ(Player(h.scene()).getKeys(), c.keysAfter);
    EXPECT_FALSE(GameManager::instance->useedTip) << "the extra hint is not the level's hint";
    if (c.revealed) levelScreenshot(h, c.level, "extra-hint");
}

constexpr int kTelevisionIndex = kFirstOrderIndex + 5;

INSTANTIATE_TEST_SUITE_P(FourthRun, ExtraHint,
                         ::testing::Values(ExtraHintCase{kNoughtsAndCrossesIndex, "Scenario20", 9, false, 9},
                                           ExtraHintCase{kNoughtsAndCrossesIndex, "Scenario20", 10, true, 0},
                                           ExtraHintCase{kNoughtsAndCrossesIndex, "Scenario20", 50, true, 40},
                                           ExtraHintCase{kTelevisionIndex, "Scenario33", 9, false, 9},
                                           ExtraHintCase{kTelevisionIndex, "Scenario33", 30, true, 20}),
                         [](const ::testing::TestParamInfo<ExtraHintCase>& param) {
                             return std::string(param.param.level) + "With" +
                                    std::to_string(param.param.keys) + "Keys";
                         });

} // namespace
} // namespace game::test
