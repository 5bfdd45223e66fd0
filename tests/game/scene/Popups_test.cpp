// The popups and overlays of the game in front of a level, through real touches: a touch on any of
// them never reaches the level, closing the key shop gives the screen under it its own buttons, and
// the back key acts as the back button of the screen in front.

#include "engine/overlays/SystemOverlays.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/ReviewService.h"
#include "engine/ui/ScreenFade.h"
#include "game/core/UIScenariosList.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/services/AdManager.h"
#include "tests/game/scene/MainScene.h"

#include <memory>

namespace game::test {
namespace {

class Popups : public MainScene {
protected:
    void SetUp() override { overlays = engine::attachOverlays(h.engine(), h.services()); }
    void TearDown() override {
        MainScene::TearDown();
        overlays.reset();
    }

    // Play on a fresh store goes straight into the first level (the sausage and the bowl).
    void playFirstLevel() {
        load();
        tapBound("OnpLayClicked");
        h.seconds(1.5f); // the adverts have loaded by now
        ASSERT_NE(h.scene().findDeep("Scenario1"), nullptr);
    }
    void script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(h.runScript(text, &error)) << error;
    }
    void openRatingDialog() {
        engine::ReviewService& review = h.services().review();
        review.requestReviewInfo([&review](const engine::ReviewInfoResult& info) {
            if (info.ok()) review.launchReviewFlow(*info.info, [](const engine::ReviewFlowResult&) {});
        });
    }
    // Opens one of the popups or overlays by its name in the table below.
    void open(const std::string& popup) {
        if (popup == "key shop") tapBound("ShowGameShop");
        if (popup == "settings popup") (void)h.instantiate("Prefabs/SettingPopup");
        if (popup == "language popup") (void)h.instantiate("Prefabs/Languages");
        if (popup == "daily bonus") manager().OpenDailyBonus();
        if (popup == "advert") AdManager::instance->UserChoseToWatchAd();
        if (popup == "rating dialog") openRatingDialog();
    }
    [[nodiscard]] bool passed() {
        return h.store().getInt("progressIndex") == 1 || shown("PassedScreen/btnNext");
    }

    std::shared_ptr<engine::SystemOverlays> overlays;
};

class PopupOverALevel : public Popups, public ::testing::WithParamInterface<std::string> {};

// The level's solution (the sausage dragged into the bowl) played on the popup's panel or backdrop.
TEST_P(PopupOverALevel, ADragOnThePopupNeverReachesTheLevel) {
    playFirstLevel();
    open(GetParam());
    h.frames(3);
    script("drag-name sausage bowl 30\nwait-seconds 2\n");
    EXPECT_FALSE(passed()) << "the level was solved through the " << GetParam();
    EXPECT_EQ(h.store().getInt("keyCount", 50), 50);
}

INSTANTIATE_TEST_SUITE_P(EveryPopup, PopupOverALevel,
                         ::testing::Values("key shop", "settings popup", "language popup", "daily bonus",
                                           "advert", "rating dialog"),
                         [](const auto& test) {
                             std::string name = test.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(Popups, WithoutAPopupTheSameDragSolvesTheLevel) {
    playFirstLevel();
    script("drag-name sausage bowl 30\nwait-seconds 2\n");
    EXPECT_TRUE(passed());
}

TEST_F(Popups, TheKeyShopClosedOverAPassedLevelLeavesThePassedScreensButtons) {
    playFirstLevel();
    tapBound("ShowGameShop");
    // The level solves itself behind the shop (a timer, or a touch that went through before).
    manager().currentScenario->getComponent<ScenarioMain>()->CaseCompleted();
    h.seconds(2);
    ASSERT_TRUE(shown("PassedScreen/btnNext")) << "the level passed under the shop";
    tapBound("OnBackBtn");
    h.frames(2);
    EXPECT_FALSE(shown("GameShop"));
    EXPECT_TRUE(shown("PassedScreen/btnNext"));
    EXPECT_FALSE(shown("HUD/btnBack")) << "the passed screen has no back button";
    EXPECT_FALSE(shown("LevelUI/btnUseTips")) << "nor a hint to buy for the solved level";
    EXPECT_FALSE(shown("LevelUI/btnUseTipsOn"));
}

TEST_F(Popups, TheShopOverALevelGivesTheLevelItsButtonsBack) {
    playFirstLevel();
    tapBound("ShowGameShop");
    h.frames(2);
    EXPECT_FALSE(shown("LevelUI/btnUseTips"));
    tapBound("OnBackBtn");
    h.frames(2);
    EXPECT_TRUE(shown("LevelUI/btnUseTips"));
    EXPECT_TRUE(shown("HUD/btnBack"));
}

TEST_F(Popups, TheShopsVideoEntryShowsItsLoadingStateUntilAnAdvertIsReady) {
    load();
    tapBound("ShowGameShop"); // at once: the first rewarded advert is still loading
    h.frames(2);
    ASSERT_TRUE(shown("GameShop/panel/itemAD")) << "the entry is offered while it loads";
    EXPECT_TRUE(shown("GameShop/panel/itemAD/loading"));
    EXPECT_FALSE(shown("GameShop/panel/itemAD/label"));
    tapElement(*h.find("GameShop/panel/itemAD"));
    h.frames(2);
    EXPECT_FALSE(h.services().adverts().screen().visible());

    h.seconds(2);
    EXPECT_TRUE(shown("GameShop/panel/itemAD/label")) << "the entry is active once the advert is ready";
    EXPECT_FALSE(shown("GameShop/panel/itemAD/loading"));
    tapElement(*h.find("GameShop/panel/itemAD"));
    h.frames(2);
    EXPECT_TRUE(h.services().adverts().screen().visible()) << "a tap on the ready entry plays the video";
}

// Screens are joined by a short fade that never holds a touch, and the passed screen's confetti
// goes with it.
TEST_F(Popups, AShortFadeJoinsTheScreensAndTheConfettiEndsWithThePassedScreen) {
    h.store().setInt("progressIndex", 3);
    load();
    const engine::ScreenFade& fade = *manager().screenFade;
    EXPECT_FALSE(shown("ScreenFade/cover"));
    tapBound("OnpLayClicked");
    ASSERT_TRUE(shown("ScenariosList"));
    EXPECT_TRUE(shown("ScreenFade/cover")) << "the list comes up under the fade";
    EXPECT_LT(fade.progress(), 1.0f);
    // A touch while it runs is the list's: the level opens.
    tapElement(*manager().uIScenariosList->scenarioListItems[0]);
    h.frames(1);
    ASSERT_NE(manager().currentScenario.get(), nullptr);
    h.seconds(0.3f);
    EXPECT_FALSE(shown("ScreenFade/cover")) << "gone well within half a second";

    h.seconds(1);
    manager().currentScenario->getComponent<ScenarioMain>()->CaseCompleted();
    h.seconds(2);
    ASSERT_TRUE(shown("PassedScreen/btnNext"));
    EXPECT_TRUE(manager().passedFX1->isPlaying() || manager().passedFX2->isPlaying());
    tapBound("GoToNextScenario");
    h.frames(1);
    EXPECT_FALSE(manager().passedFX1->isPlaying()) << "no confetti over the next level";
    EXPECT_FALSE(manager().passedFX2->isPlaying());
}

// The back key, screen by screen, from the title to a level and back, with popups on the way.
TEST_F(Popups, TheBackKeyActsAsTheBackButtonOfTheScreenInFront) {
    h.store().setInt("progressIndex", 3);
    load();
    script("back\nwait 2\n");
    EXPECT_TRUE(shown("IntroGame")) << "the title has nothing to go back to";

    tapBound("OnSetting");
    tapBound("OnLangs");
    h.frames(2);
    ASSERT_TRUE(shown("Languages") && shown("SettingPopup"));
    EXPECT_FALSE(shown("SettingPopup/panel")) << "one popup at a time: the settings step aside";
    script("back\nwait 2\n");
    EXPECT_FALSE(shown("Languages")) << "the top popup closes first";
    EXPECT_TRUE(shown("SettingPopup/panel")) << "and the settings come back";
    script("back\nwait 2\n");
    EXPECT_FALSE(shown("SettingPopup"));
    EXPECT_TRUE(shown("IntroGame"));

    tapBound("OnpLayClicked");
    ASSERT_TRUE(shown("ScenariosList"));
    script("back\nwait 2\n");
    EXPECT_TRUE(shown("IntroGame")) << "the list goes back to the title";
    EXPECT_FALSE(shown("ScenariosList"));

    tapBound("OnpLayClicked");
    tapElement(*manager().uIScenariosList->scenarioListItems[1]);
    h.frames(2);
    ASSERT_NE(manager().currentScenario.get(), nullptr);
    tapBound("ShowGameShop");
    script("back\nwait 2\n");
    EXPECT_FALSE(shown("GameShop")) << "the shop closes over the level";
    EXPECT_NE(manager().currentScenario.get(), nullptr);
    EXPECT_TRUE(shown("LevelUI/btnUseTips"));
    script("back\nwait 2\n");
    EXPECT_EQ(manager().currentScenario.get(), nullptr) << "the level is left for the list";
    EXPECT_TRUE(shown("ScenariosList"));
}

TEST_F(Popups, TheBackKeyClosesTheDailyBonusAndNothingUnderAnOverlay) {
    h.store().setInt("DailyProgress", 2);
    playFirstLevel();
    manager().OpenDailyBonus();
    h.frames(2);
    script("back\nwait 2\n");
    EXPECT_FALSE(shown("DailyBonus"));
    EXPECT_NE(manager().currentScenario.get(), nullptr) << "only the popup closed";

    AdManager::instance->UserChoseToWatchAd();
    h.frames(2);
    ASSERT_TRUE(h.services().adverts().screen().visible());
    script("back\nwait 2\n");
    EXPECT_NE(manager().currentScenario.get(), nullptr) << "the level under the advert stays";
}

} // namespace
} // namespace game::test
