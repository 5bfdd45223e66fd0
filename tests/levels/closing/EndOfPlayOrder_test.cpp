// The end of the play order, as a player who has passed 47 levels meets it: the 48th level passed,
// the passed screen, the next button with no scenario left to lead to, and the level list with all
// 48 passed and its coming-soon button. Renders the three screens into the level shots folder
// (docs/screens when remade): end-passed.png, end-next.png (what the next button leads to) and
// end-list.png (the list as a player coming back to the finished game finds it).

#include "engine/core/Scene.h"
#include "engine/services/AnalyticsRecorder.h"
#include "game/core/GameManager.h"
#include "game/shared/Player.h"
#include "game/core/UIScenariosList.h"
#include "tests/levels/support/LevelsInTheGame.h"

namespace game::test {
namespace {

constexpr int kLastOrderIndex = 47;
constexpr int kPlayOrderLength = 48;

class EndOfThePlayOrder : public LevelsInTheGame {
protected:
    void SetUp() override { openWithProgress(kLastOrderIndex); }
    // The game over a save with `progress` levels passed (the three titles earned by the 45th).
    void openWithProgress(int progress) {
        h.store().setInt("titleIndex", 3);
        h.store().setInt("titleProgressIndex", 1);
        openTheGame(progress);
    }
    // Plays the 48th level from the list to its passed screen.
    void passTheLastLevel() {
        engine::SceneObject* level = start(kLastOrderIndex);
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->name, "Scenario5");
        play(solutionScript("Scenario5"));
        h.seconds(kCompletionSeconds + 1.0f);
    }
    [[nodiscard]] const UIScenariosList& list() const { return *GameManager::instance->uIScenariosList; }
    // Every level button passed and none waiting, the coming-soon button last and unchanged.
    void expectEveryLevelPassed() const {
        const auto& buttons = list().scenarioListItems;
        ASSERT_EQ(buttons.size(), static_cast<size_t>(kPlayOrderLength + 1));
        for (int i = 0; i < kPlayOrderLength; ++i) {
            const auto* b = buttons[static_cast<size_t>(i)]->getComponent<ScenarioBtnClicked>();
            EXPECT_TRUE(b->imgPassed->activeSelf()) << "button " << i + 1;
            EXPECT_FALSE(b->imgWaiting->activeSelf()) << "button " << i + 1;
            EXPECT_FALSE(b->imgLock->activeSelf()) << "button " << i + 1;
        }
        const auto* comingSoon = buttons.back()->getComponent<ScenarioBtnClicked>();
        EXPECT_TRUE(comingSoon->isComingSoon);
        EXPECT_TRUE(comingSoon->comingSoonTxt->activeSelf());
        EXPECT_FALSE(comingSoon->numberTxt->activeSelf());
        EXPECT_FALSE(comingSoon->imgWaiting->activeSelf())
            << "the coming-soon button is never the waiting one";
    }
    [[nodiscard]] int levelStarts(int levelNumber) {
        int n = 0;
        for (const engine::AnalyticsEvent& e : h.services().analyticsRecorder()->events())
            if (e.event == "level_start" && e.level == levelNumber) ++n;
        return n;
    }

    GameManager& game() const { return *GameManager::instance; }
};

TEST_F(EndOfThePlayOrder, TheLastPassShowsThePassedScreenWithoutATitlePanel) {
    passTheLastLevel();
    EXPECT_EQ(Player(h.scene()).getProgressIndex(), kPlayOrderLength);
    EXPECT_TRUE(game().passedImg->activeSelf());
    EXPECT_TRUE(game().btnNext->activeSelf());
    EXPECT_FALSE(game().titleProgress->activeSelf()) << "every title is earned";
    EXPECT_EQ(Player(h.scene()).getTitle(), 3);
    const auto& buttons = list().scenarioListItems;
    ASSERT_EQ(buttons.size(), static_cast<size_t>(kPlayOrderLength + 1));
    const auto* last = buttons[kLastOrderIndex]->getComponent<ScenarioBtnClicked>();
    EXPECT_TRUE(last->imgPassed->activeSelf()) << "the 48th button was refreshed by the pass";
    levelScreenshot(h, "end", "passed");
}

TEST_F(EndOfThePlayOrder, NextLeadsBackToTheListWithEveryLevelPassed) {
    passTheLastLevel();
    play("tap-bound GoToNextScenario\n");
    h.frames(30);
    EXPECT_EQ(game().currentScenario.get(), nullptr) << "no level is loaded past the play order";
    EXPECT_EQ(h.scene().findDeep("Scenario5"), nullptr) << "the passed level is gone";
    EXPECT_TRUE(game().ScenariosList->activeInHierarchy());
    EXPECT_TRUE(game().btnBack->activeSelf());
    EXPECT_FALSE(game().btnNext->activeSelf());
    EXPECT_FALSE(game().passedImg->activeSelf()) << "the passed picture does not stay over the list";
    EXPECT_FALSE(game().sroud->activeSelf());
    EXPECT_EQ(levelStarts(kPlayOrderLength + 1), 0);
    EXPECT_FALSE(h.services().adverts().screen().visible()) << "no advert past progress 44";
    levelScreenshot(h, "end", "next");

    expectEveryLevelPassed();
}

TEST_F(EndOfThePlayOrder, TheComingSoonButtonDoesNothingAndPassedLevelsStillReplay) {
    passTheLastLevel();
    play("tap-bound GoToNextScenario\n");
    h.frames(30);
    const auto& buttons = list().scenarioListItems;
    engine::SceneObject* comingSoon = buttons.back().get();
    const std::optional<engine::Vec2> soon = engine::screenPointOfElement(*comingSoon);
    ASSERT_TRUE(soon);
    h.seconds(3.0f); // the passed screen's confetti has fallen
    levelScreenshot(h, "end", "list");
    h.tapScreen(*soon);
    h.frames(5);
    EXPECT_EQ(game().currentScenario.get(), nullptr);
    EXPECT_TRUE(game().ScenariosList->activeInHierarchy());

    // The list's button of the last level replays it; its next button comes back to the list.
    engine::SceneObject* level = pick(kLastOrderIndex);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(game().currentScenarioOrderIndex, kLastOrderIndex);
    play(solutionScript("Scenario5"));
    h.seconds(kCompletionSeconds + 1.0f);
    EXPECT_EQ(Player(h.scene()).getProgressIndex(), kPlayOrderLength);
    play("tap-bound GoToNextScenario\n");
    h.frames(30);
    EXPECT_EQ(game().currentScenario.get(), nullptr);
    EXPECT_TRUE(game().ScenariosList->activeInHierarchy());

    play("tap-bound OnBackBtn\n");
    h.frames(5);
    EXPECT_TRUE(game().IntroGame->activeSelf());
    EXPECT_FALSE(game().passedImg->activeInHierarchy()) << "no passed picture over the title screen";
}

// The player comes back to the finished game: play opens the list, built from the stored progress.
class FinishedGame : public EndOfThePlayOrder {
protected:
    void SetUp() override { openWithProgress(kPlayOrderLength); }
};

TEST_F(FinishedGame, PlayOpensTheListWithEveryLevelPassed) {
    play("tap-bound OnpLayClicked\n");
    h.frames(30);
    EXPECT_TRUE(game().ScenariosList->activeInHierarchy());
    EXPECT_EQ(game().currentScenario.get(), nullptr);
    expectEveryLevelPassed();
    levelScreenshot(h, "end", "list");
}

} // namespace
} // namespace game::test
