// The level loop through the screens of the flow scene: play, load, goal, back, next, and the
// interstitial schedule, all driven by taps on the buttons and the test levels.

#include "engine/audio/AudioSource.h"
#include "engine/services/Advert.h"
#include "engine/services/AdvertSdk.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/shared/Player.h"
#include "tests/game/core/FlowHarness.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace game::test {
namespace {

std::string goalText(FlowHarness& h) {
    return h.at("UI/scenarioGoal/GoalText").getComponent<engine::Text>()->text;
}

// Searches from the newest event backwards and returns null when none has that name. The pointer
// leads into the recorder's own list, so read it before causing more events.
const engine::AnalyticsEvent* lastEvent(FlowHarness& h, const std::string& name) {
    const auto& events = h.analytics().events();
    auto it = std::find_if(events.rbegin(), events.rend(), [&](const auto& e) { return e.event == name; });
    return it == events.rend() ? nullptr : &*it;
}

TEST(GameManagerLevels, PlayOnAFreshStoreLoadsTheFirstScenario) {
    FlowHarness h;
    h.loadFlowScene();
    h.tapElement("UI/IntroGame/btnPlay");
    ASSERT_NE(h.level(), nullptr);
    EXPECT_EQ(h.level()->object().name, "Scenario1");
    EXPECT_EQ(h.manager().currentScenarioOrderIndex, 0);
    EXPECT_EQ(goalText(h), "1. Help Tibble get the sausage.");
    EXPECT_FALSE(h.shown("UI/IntroGame"));
    EXPECT_FALSE(h.shown("UI/ScenariosList")) << "a fresh store goes straight to the first level";
    EXPECT_FALSE(h.shown("UI/btnSetting"));
    for (const char* path : {"UI/scenarioGoal", "UI/btnBack", "UI/btnUseTips", "UI/btnTipsShop"})
        EXPECT_TRUE(h.shown(path)) << path;
    EXPECT_FALSE(h.shown("UI/btnUseTipsOn"));
    ASSERT_EQ(h.analytics().count("level_start"), 1);
    const engine::AnalyticsEvent* start = lastEvent(h, "level_start");
    // The level in the event is counted from 1, while the order index is 0.
    EXPECT_EQ(start->level, 1);
    EXPECT_EQ(start->params, (engine::AnalyticsParams{{"version", "1"}}));
}

TEST(GameManagerLevels, PlayWithProgressOpensTheList) {
    FlowHarness h;
    // One passed level is enough to change what Play does: the list opens, no level loads and no
    // level_start is sent.
    h.store().setInt("progressIndex", 1);
    h.loadFlowScene();
    h.tapElement("UI/IntroGame/btnPlay");
    EXPECT_EQ(h.level(), nullptr);
    EXPECT_TRUE(h.shown("UI/ScenariosList"));
    EXPECT_TRUE(h.shown("UI/btnBack"));
    EXPECT_FALSE(h.shown("UI/IntroGame"));
    EXPECT_FALSE(h.shown("UI/btnSetting"));
    EXPECT_EQ(h.analytics().count("level_start"), 0);
}

// Three numberings meet here: order index 11 holds scenario 64, and both the goal text and the
// event show 12, the order index plus one.
TEST(GameManagerLevels, GoalTextCarriesTheLevelNumberOfTheOrderIndex) {
    FlowHarness h;
    h.store().setInt("progressIndex", 11);
    h.loadFlowScene();
    h.playFromList(11);
    ASSERT_NE(h.level(), nullptr);
    EXPECT_EQ(h.level()->object().name, "Scenario64");
    EXPECT_EQ(goalText(h), "12. Which of the cups will fill up the fastest?");
    EXPECT_EQ(lastEvent(h, "level_start")->level, 12);
}

TEST(GameManagerLevels, MissingGoalOrTemplateStillShowsTheLevelInterface) {
    FlowHarness h;
    h.loadFlowScene();
    // The first argument is the scenario number that picks the template, the second its order
    // index.
    h.manager().LoadScenario(2, 0);  // a template outside the play order: no goal text
    h.frames(1);
    EXPECT_NE(h.find("Scenario2"), nullptr);
    EXPECT_EQ(goalText(h), "Ooops!");

    h.manager().LoadScenario(777, 0);  // no template at all
    h.frames(1);
    EXPECT_EQ(h.find("Scenario2"), nullptr) << "the previous level is destroyed";
    // The manager must not keep hold of the destroyed level when nothing replaces it.
    EXPECT_EQ(h.manager().currentScenario.get(), nullptr);
    EXPECT_EQ(goalText(h), "Ooops!");
    EXPECT_TRUE(h.shown("UI/scenarioGoal"));
    EXPECT_TRUE(h.shown("UI/btnUseTips"));
    // One for each load, including the one that found no template.
    EXPECT_EQ(h.analytics().count("level_start"), 2);
}

TEST(GameManagerLevels, LoadingPastTheProgressIndexIsRefused) {
    FlowHarness h;
    h.store().setInt("progressIndex", 2);
    h.loadFlowScene();
    // Order index 3 lies past progress 2, so the call changes nothing: the title stays up, no
    // event is sent and no click is heard.
    h.manager().LoadScenario(45, 3);
    h.frames(1);
    EXPECT_EQ(h.find("Scenario45"), nullptr);
    EXPECT_TRUE(h.shown("UI/IntroGame"));
    EXPECT_EQ(h.analytics().count("level_start"), 0);
    EXPECT_EQ(h.playing("click"), 0);
}

TEST(GameManagerLevels, BackFromALevelDestroysItShowsTheListAndResumesTheMusic) {
    FlowHarness h;
    h.loadFlowScene();
    h.tapElement("UI/IntroGame/btnPlay");
    ASSERT_NE(h.level(), nullptr);
    auto* music = h.at("Sound/music").getComponent<engine::AudioSource>();
    // The music is paused by hand first; otherwise finding it playing after the way back would
    // prove nothing.
    SoundManager::instance->PauseBGM(true);
    ASSERT_TRUE(music->isPaused());

    h.tapElement("UI/btnBack");
    h.frames(1);
    EXPECT_EQ(h.log().count("TestTapLevel::DestroyScenario Scenario1"), 1);
    EXPECT_EQ(h.find("Scenario1"), nullptr);
    EXPECT_TRUE(h.shown("UI/ScenariosList"));
    EXPECT_TRUE(h.shown("UI/btnBack"));
    for (const char* path :
         {"UI/scenarioGoal", "UI/btnUseTips", "UI/btnSetting", "UI/btnNext", "UI/TitleProgress"})
        EXPECT_FALSE(h.shown(path)) << path;
    EXPECT_TRUE(music->isPlaying());

    // Back goes up one step at a time: the first press led from the level to the list, this one
    // leads from the list to the title.
    h.tapElement("UI/btnBack");
    EXPECT_TRUE(h.shown("UI/IntroGame"));
    EXPECT_TRUE(h.shown("UI/btnSetting"));
    EXPECT_FALSE(h.shown("UI/ScenariosList"));
    EXPECT_FALSE(h.shown("UI/btnBack"));
}

TEST(GameManagerLevels, BackOverTheShopClosesOnlyTheShop) {
    FlowHarness h;
    h.loadFlowScene();
    // Over the title screen: the title's buttons come back.
    h.tapElement("UI/btnTipsShop");
    ASSERT_TRUE(h.shown("UI/GameShop"));
    EXPECT_TRUE(h.shown("UI/btnBack"));
    h.tapElement("UI/btnBack");
    EXPECT_FALSE(h.shown("UI/GameShop"));
    EXPECT_FALSE(h.shown("UI/btnBack"));
    EXPECT_TRUE(h.shown("UI/btnSetting"));
    EXPECT_TRUE(h.shown("UI/IntroGame"));

    // Over a level: the level keeps running and gets its interface back.
    h.tapElement("UI/IntroGame/btnPlay");
    h.tapElement("UI/btnTipsShop");
    ASSERT_TRUE(h.shown("UI/GameShop"));
    EXPECT_FALSE(h.shown("UI/btnUseTips"));
    h.tapElement("UI/btnBack");
    h.frames(1);
    EXPECT_FALSE(h.shown("UI/GameShop"));
    EXPECT_NE(h.find("Scenario1"), nullptr);
    // Finding Scenario1 would also succeed if it had been destroyed and loaded again; the missing
    // log line shows it is the same level.
    EXPECT_EQ(h.log().count("TestTapLevel::DestroyScenario Scenario1"), 0);
    EXPECT_TRUE(h.shown("UI/btnUseTips"));
    EXPECT_TRUE(h.shown("UI/btnBack"));
    EXPECT_FALSE(h.shown("UI/ScenariosList"));
    EXPECT_FALSE(h.shown("UI/btnSetting"));
}

TEST(GameManagerLevels, NextAlwaysLeadsToTheWaitingScenario) {
    FlowHarness h;
    h.store().setInt("progressIndex", 9);
    h.loadFlowScene();
    // Order index 2 is well below progress 9, so this level has been passed before. Passing it
    // again leaves progress at 9, and next goes to index 9 rather than to the neighbour at 3.
    h.playFromList(2);  // a replay
    ASSERT_EQ(h.level()->object().name, "Scenario54");
    h.passAndNext();
    ASSERT_NE(h.level(), nullptr);
    EXPECT_EQ(h.level()->object().name, "Scenario30") << "order index 9, not 3";
    EXPECT_EQ(h.manager().currentScenarioOrderIndex, 9);
    EXPECT_EQ(h.player().getProgressIndex(), 9);
    EXPECT_TRUE(h.shown("UI/btnTipsShop"));
    EXPECT_FALSE(h.shown("UI/btnNext"));
    EXPECT_FALSE(h.shown("UI/passedImg"));
}

TEST(GameManagerLevels, NextAfterTheLastScenarioShowsTheList) {
    // Without check marks the passed screen comes up sooner, which shortens the wait in
    // solveLevel.
    FlowHarness h({.checkMarks = false});
    h.store().setInt("progressIndex", 47);
    h.loadFlowScene();
    h.playFromList(47);
    h.passAndNext();
    h.frames(1);
    // Passing order index 47 moves progress to 48, where no scenario waits, so next falls back to
    // the list. The single level_start below belongs to the level that was played.
    EXPECT_EQ(h.player().getProgressIndex(), 48);
    EXPECT_EQ(h.find("Scenario5"), nullptr);
    EXPECT_EQ(h.manager().currentScenario.get(), nullptr);
    EXPECT_TRUE(h.shown("UI/ScenariosList"));
    EXPECT_EQ(h.analytics().count("level_start"), 1);
}

// The interstitial schedule: preload at progress 6, 10, ..., show at 7, 11, ..., nothing from 44 on.
TEST(GameManagerLevels, InterstitialScheduleFollowsTheProgressIndex) {
    // progressAfterPass is the progress index once the level is passed, the value the schedule
    // goes by. The three flags after advertsFill say whether a new advert object is requested,
    // whether the advert screen is up, and whether the log reports that none was ready.
    struct Case {
        const char* what;
        int progressAfterPass;
        bool advertsFill;
        bool newRequest;
        bool shown;
        bool notReadyLine;
    };
    // A preload at 6 keeps an advert that is already loaded and asks for a new one otherwise. 42
    // is still a preload point (6 + 9 * 4), and 8 falls between the show at 7 and the preload at
    // 10. A show with nothing loaded logs a line and makes no request.
    const Case cases[] = {
        {"preload with one loaded", 6, true, false, false, false},
        {"preload with none loaded", 6, false, true, false, false},
        {"preload at 42", 42, false, true, false, false},
        {"show", 7, true, false, true, false},
        {"show with none loaded", 7, false, false, false, true},
        {"past the schedule", 44, false, false, false, false},
        {"between points", 8, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowOptions options{.checkMarks = false};
        // This is how a row gets its "none loaded" state: the first interstitial is requested as
        // usual but brings nothing.
        if (!c.advertsFill) options.services.settings.advertFillRate = 0;
        FlowHarness h(std::move(options));
        // The store starts one below the target, and passing the level at that order index brings
        // it up. For the row with 6, progress starts at 5 and level 5 is played.
        h.store().setInt("progressIndex", c.progressAfterPass - 1);
        h.loadFlowScene();
        h.seconds(1.5f);  // the advert service starts and loads the first interstitial
        AdManager* adverts = AdManager::instance;
        ASSERT_NE(adverts, nullptr);
        ASSERT_NE(adverts->interstitialAD, nullptr);
        ASSERT_EQ(adverts->interstitialAD->isLoaded(), c.advertsFill);
        // Held, not just its address: a destroyed advert's address may be reused by the next one.
        const std::shared_ptr<engine::InterstitialAd> before = adverts->interstitialAD;

        h.playFromList(c.progressAfterPass - 1);
        h.passAndNext();
        h.frames(2);
        EXPECT_EQ(h.manager().currentScenarioOrderIndex, c.progressAfterPass);
        // A new request replaces the shared pointer, so comparing it with the one held from before
        // the level shows whether one was made.
        EXPECT_EQ(adverts->interstitialAD != before, c.newRequest);
        EXPECT_EQ(h.services().adverts().screen().visible(), c.shown);
        // The screen stays hidden both when a show finds nothing loaded and when the schedule has
        // nothing to do; this line tells the two apart.
        EXPECT_EQ(h.log().contains("TAVRO - Interstitial ad is not ready yet"), c.notReadyLine);
    }
}

}  // namespace
}  // namespace game::test
