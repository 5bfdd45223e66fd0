// The passed screen: analytics, progress, the title progress panel and its bar, the prize display,
// the music coming back and the review flow offered once.

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressBar.h"
#include "game/shared/Player.h"
#include "tests/game/core/FlowHarness.h"

#include <gtest/gtest.h>
#include <set>

namespace game::test {
namespace {

float barWidth(FlowHarness& h) {
    return h.at("UI/TitleProgress/Mask").getComponent<engine::RectTransform>()->size().x;
}
std::string panelText(FlowHarness& h) {
    return h.at("UI/TitleProgress/Count").getComponent<engine::Text>()->text;
}

// A harness at a progress index and title state, showing the level at `orderIndex`.
void startAt(FlowHarness& h, int progress, int title, int titleProgress, int orderIndex) {
    h.store().setInt("progressIndex", progress);
    h.store().setInt("titleIndex", title);
    h.store().setInt("titleProgressIndex", titleProgress);
    h.loadFlowScene();
    if (progress == 0)
        h.tapElement("UI/IntroGame/btnPlay");
    else
        h.playFromList(orderIndex);
}

TEST(GameManagerPassed, FirstNewPassShowsOneFifthAndAdvancesTheTitle) {
    FlowHarness h;
    startAt(h, 0, 0, 1, 0);
    auto* music = h.at("Sound/music").getComponent<engine::AudioSource>();
    h.tap({3, 0});
    EXPECT_TRUE(music->isPaused()) << "the win sound pauses the music";
    h.seconds(1.3f);
    EXPECT_FALSE(h.shown("UI/btnNext")) << "the passed screen comes 1.35 s after the level is solved";
    h.runUntil([&] { return h.shown("UI/btnNext"); });

    for (const char* path : {"UI/passedImg", "UI/btnNext", "UI/sroud", "UI/TitleProgress"})
        EXPECT_TRUE(h.shown(path)) << path;
    for (const char* path : {"UI/btnBack", "UI/scenarioGoal", "UI/btnUseTips", "UI/btnTipsShop"})
        EXPECT_FALSE(h.shown(path)) << path;
    EXPECT_EQ(panelText(h), "1/5");
    EXPECT_EQ(h.player().getProgressIndex(), 1);
    EXPECT_EQ(h.player().getTitle(), 0);
    EXPECT_EQ(h.player().getTitleProgress(), 2);
    EXPECT_EQ(h.analytics().count("level_complete"), 1);
    EXPECT_EQ(h.analytics().events().back().event, "level_complete");
    EXPECT_EQ(h.analytics().events().back().level, 1);
    EXPECT_TRUE(h.at("PassedFX").getComponent<engine::ParticleSystem>()->isPlaying());

    h.seconds(0.5f);
    EXPECT_TRUE(music->isPlaying()) << "the music comes back once the passed picture has settled";
    EXPECT_FLOAT_EQ(h.at("UI/passedImg").transform().localScale().x, 1);
    h.seconds(1);
    // The bar grows 3 units a frame and rests at the first width past a fifth of its 500.
    EXPECT_GT(barWidth(h), 100);
    EXPECT_LE(barWidth(h), 103);
    EXPECT_TRUE(h.shown("UI/TitleProgress/Mask/Bar"));
    EXPECT_FALSE(h.player().getRateUsShown()) << "level 1 does not offer the review";
}

TEST(GameManagerPassed, FifthPassCompletesTheTitleAndTheNextStartsTheSecond) {
    FlowHarness h;
    startAt(h, 4, 0, 5, 4);
    h.solveLevel();
    EXPECT_EQ(panelText(h), "5/5");
    EXPECT_EQ(h.player().getTitle(), 1);
    EXPECT_EQ(h.player().getTitleProgress(), 1);
    EXPECT_TRUE(h.shown("UI/PrizeDisplay/title1")) << "the prize display shows the title reached";
    EXPECT_TRUE(h.shown("UI/PrizeDisplay/title0")) << "and keeps what it showed";
    EXPECT_TRUE(h.shown("UI/TitleProgress/Prize/title0"));

    h.seconds(3);  // 500 units at 3 a frame
    EXPECT_FALSE(h.shown("UI/TitleProgress/Mask/Bar")) << "the full bar hides";
    EXPECT_FLOAT_EQ(barWidth(h), 0);
    h.seconds(1);
    engine::SceneObject& prize = h.at("UI/TitleProgress/Prize");
    EXPECT_NEAR(prize.transform().position().x, 0, 1e-3);
    EXPECT_NEAR(prize.transform().position().y, 0.5f, 1e-3);
    EXPECT_NEAR(prize.transform().localScale().x, 1.2f, 1e-4);

    const engine::Vec3 prizeRest = h.at("UI/TitleProgress").getComponent<ProgressBar>()->prizeStartPos;
    h.tapElement("UI/btnNext");
    h.solveLevel();
    EXPECT_EQ(panelText(h), "1/15");
    EXPECT_TRUE(h.shown("UI/TitleProgress/Mask/Bar"));
    EXPECT_TRUE(h.shown("UI/TitleProgress/Prize/title1"));
    EXPECT_FALSE(h.shown("UI/TitleProgress/Prize/title0"));
    EXPECT_NEAR(prize.transform().position().x, prizeRest.x, 1e-3);
    EXPECT_NEAR(prize.transform().localScale().x, 0.8f, 1e-4);
    EXPECT_LT(barWidth(h), 10) << "a new title grows from nothing";
    h.seconds(1);
    EXPECT_GT(barWidth(h), 500.0f / 15);
    EXPECT_LE(barWidth(h), 500.0f / 15 + 3);
    EXPECT_EQ(h.player().getTitleProgress(), 2);
}

// Next pressed while the bar still grows: the panel hides mid-way, and the passes after it show
// the stored count on a bar of that share, however early the touch came.
TEST(GameManagerPassed, NextPressedWhileTheBarGrowsLeavesTheLaterPassesHonest) {
    struct Case {
        int titleProgress;  // the pass's count within the first title (of 5)
        const char* next;   // what the following pass shows
        float share;        // and the share of the bar it grows to
    };
    const Case cases[] = {{5, "1/15", 1.0f / 15}, {2, "3/5", 3.0f / 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        FlowHarness h;
        startAt(h, c.titleProgress - 1, 0, c.titleProgress, c.titleProgress - 1);
        h.solveLevel();
        h.tapElement("UI/btnNext");  // at once, the bar still short of its goal
        h.solveLevel();
        EXPECT_EQ(panelText(h), c.next);
        h.seconds(4);
        EXPECT_TRUE(h.shown("UI/TitleProgress/Mask/Bar"));
        EXPECT_GT(barWidth(h), 500 * c.share - 1);
        EXPECT_LE(barWidth(h), 500 * c.share + 3);
    }
}

// The player waits on the passed screen after completing a title: once the prize has been shown
// off, the panel reads as stored (the next title, empty, its prize back in place; after the last
// title a full bar), and next pressed late leads to a pass that grows from there.
TEST(GameManagerPassed, WaitingAfterATitleLeavesThePanelAsStored) {
    struct Case {
        int progress, title, titleProgress;
        const char* settled;  // what the panel reads once the celebration is over
        const char* prize;    // the prize it then shows
        float share;          // of the bar shown
        const char* next;     // what the following pass shows (nullptr: no panel any more)
    };
    const Case cases[] = {
        {4, 0, 5, "0/15", "UI/TitleProgress/Prize/title1", 0, "1/15"},
        {44, 2, 25, "25/25", "UI/TitleProgress/Prize/title2", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settled);
        FlowHarness h;
        startAt(h, c.progress, c.title, c.titleProgress, c.progress);
        h.solveLevel();
        const engine::Vec3 prizeRest = h.at("UI/TitleProgress").getComponent<ProgressBar>()->prizeStartPos;
        h.seconds(6);  // the bar fills, the prize jumps and is shown off
        engine::SceneObject& prize = h.at("UI/TitleProgress/Prize");
        EXPECT_EQ(panelText(h), c.settled);
        EXPECT_TRUE(h.shown(c.prize));
        EXPECT_NEAR(prize.transform().position().x, prizeRest.x, 1e-3) << "the prize is back in place";
        EXPECT_NEAR(prize.transform().position().y, prizeRest.y, 1e-3);
        EXPECT_NEAR(prize.transform().localScale().x, 0.8f, 1e-4);
        EXPECT_TRUE(h.shown("UI/TitleProgress/Mask/Bar"));
        EXPECT_NEAR(barWidth(h), 500 * c.share, 1e-3);
        h.seconds(2);
        EXPECT_EQ(panelText(h), c.settled) << "and stays so";

        h.tapElement("UI/btnNext");
        h.solveLevel();
        if (!c.next) {
            EXPECT_FALSE(h.shown("UI/TitleProgress"));
            continue;
        }
        EXPECT_EQ(panelText(h), c.next);
        EXPECT_LT(barWidth(h), 10);
        h.seconds(2);
        EXPECT_GT(barWidth(h), 500 * 1.0f / 15);
        EXPECT_LE(barWidth(h), 500 * 1.0f / 15 + 3);
    }
}

TEST(GameManagerPassed, ReplaysChangeNoTitleYetReportEveryPass) {
    FlowHarness h;
    startAt(h, 12, 1, 8, 9);
    h.solveLevel();
    EXPECT_EQ(h.player().getProgressIndex(), 12);
    EXPECT_EQ(h.player().getTitle(), 1);
    EXPECT_EQ(h.player().getTitleProgress(), 8);
    EXPECT_TRUE(h.shown("UI/TitleProgress")) << "the panel shows what it showed last";
    EXPECT_EQ(panelText(h), "");
    EXPECT_EQ(h.analytics().count("level_complete"), 1);
    EXPECT_EQ(h.analytics().count("level_10"), 1);
    EXPECT_EQ(h.analytics().events().back().service, "event_analytics");
}

TEST(GameManagerPassed, MilestoneEventsGoOutOnEveryPassOfTheirScenarios) {
    FlowHarness h({.checkMarks = false});
    startAt(h, 20, 3, 1, 8);
    const std::pair<int, const char*> passes[] = {{8, nullptr},     {9, "level_10"}, {14, "level_15"},
                                                  {19, "level_20"}, {9, "level_10"}, {20, nullptr}};
    for (auto [orderIndex, milestone] : passes) {
        h.analytics().clear();
        if (orderIndex != 8) {
            h.tapElement("UI/btnNext");  // to the waiting scenario, then back to the list
            h.tapElement("UI/btnBack");
            h.frames(1);
            h.tapElement(h.listButton(orderIndex));
        }
        h.solveLevel();
        int named = 0;
        for (const auto& e : h.analytics().events())
            if (e.service == "event_analytics") {
                ++named;
                EXPECT_EQ(e.event, milestone ? milestone : "?") << "order index " << orderIndex;
            }
        EXPECT_EQ(named, milestone ? 1 : 0) << "order index " << orderIndex;
    }
}

TEST(GameManagerPassed, FortyFiveNewPassesEarnEveryTitleAndThenThePanelStaysAway) {
    FlowHarness h({.checkMarks = false});
    startAt(h, 0, 0, 1, 0);
    std::vector<std::string> shownTexts;
    for (int pass = 0; pass < 45; ++pass) {
        h.solveLevel();
        shownTexts.push_back(panelText(h));
        h.tapElement("UI/btnNext");
    }
    std::vector<std::string> expected;
    for (int goal : {5, 15, 25})
        for (int n = 1; n <= goal; ++n)
            expected.push_back(std::to_string(n) + "/" + std::to_string(goal));
    EXPECT_EQ(shownTexts, expected);
    EXPECT_EQ(h.player().getTitle(), 3);
    for (const char* prize : {"UI/PrizeDisplay/title0", "UI/PrizeDisplay/title1", "UI/PrizeDisplay/title2"})
        EXPECT_TRUE(h.shown(prize)) << prize;

    h.solveLevel();  // the 46th
    EXPECT_FALSE(h.shown("UI/TitleProgress"));
    EXPECT_EQ(h.player().getTitle(), 3);
    EXPECT_EQ(h.player().getProgressIndex(), 46);
}

TEST(GameManagerPassed, ReviewIsOfferedOnceFromLevelNumberFive) {
    FlowHarness h({.checkMarks = false});
    startAt(h, 3, 0, 4, 3);
    h.solveLevel();  // level 4
    EXPECT_FALSE(h.player().getRateUsShown());
    h.tapElement("UI/btnNext");
    h.solveLevel();  // level 5
    EXPECT_TRUE(h.player().getRateUsShown());
    engine::ReviewDialog& dialog = h.services().review().dialog();
    h.runUntil([&] { return dialog.visible(); });
    ASSERT_TRUE(dialog.visible()) << "the review routine asks for the information, then launches the flow";
    dialog.close();
    h.frames(3);
    EXPECT_FALSE(dialog.visible());

    h.tapElement("UI/btnNext");
    h.solveLevel();  // level 6
    h.seconds(1);
    EXPECT_FALSE(dialog.visible()) << "never a second time";
}

// Level 5 completes the first title and offers the review: one at a time, the rating dialog comes
// once the title has been celebrated, and a rating given is thanked for briefly.
TEST(GameManagerPassed, ReviewWaitsForTheTitleCelebrationAndARatingIsThanked) {
    struct Case {
        int stars;  // the rating submitted; 0: "Not now"
        bool thanked;
    };
    for (const Case c : {Case{4, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stars);
        FlowHarness h({.checkMarks = false});
        startAt(h, 4, 0, 5, 4);
        h.solveLevel();
        engine::ReviewDialog& dialog = h.services().review().dialog();
        h.seconds(3);  // the bar fills; the prize is up
        EXPECT_FALSE(dialog.visible()) << "not over the title's celebration";
        h.runUntil([&] { return dialog.visible(); });
        ASSERT_TRUE(dialog.visible());
        EXPECT_EQ(panelText(h), "0/15") << "the celebration is over when it comes";

        if (c.stars > 0) {
            dialog.pickStars(c.stars);
            ASSERT_TRUE(dialog.submit());
        } else {
            dialog.close();
        }
        h.frames(3);
        EXPECT_EQ(h.shown("UI/ReviewThanks"), c.thanked);
        h.seconds(3);
        EXPECT_FALSE(h.shown("UI/ReviewThanks")) << "the thanks is short";
    }
}

TEST(GameManagerPassed, ReviewRequestThatFailsShowsNothing) {
    FlowOptions options{.checkMarks = false};
    options.services.settings.reviewFails = true;
    FlowHarness h(std::move(options));
    startAt(h, 7, 1, 2, 5);  // a replay past level 5 offers it too
    h.solveLevel();
    EXPECT_TRUE(h.player().getRateUsShown());
    h.seconds(1);
    EXPECT_FALSE(h.services().review().dialog().visible());
}

// Counts the game's writes one all-or-nothing write at a time.
class RecordingStore final : public engine::KeyValueStore {
public:
    explicit RecordingStore(engine::KeyValueStore& store) : store_(store) {}
    void write(std::span<const engine::StoreWrite> writes) override {
        std::set<std::string>& keys = writes_.emplace_back();
        for (const auto& w : writes)
            keys.insert(w.key);
        store_.write(writes);
    }
    [[nodiscard]] bool saving() const override { return store_.saving(); }
    bool retrySaving() override { return store_.retrySaving(); }
    [[nodiscard]] std::optional<Value> read(std::string_view key) const override { return store_.read(key); }
    // The keys of the write that made `key`, empty when none did.
    [[nodiscard]] std::set<std::string> writeOf(const std::string& key) const {
        for (const auto& keys : writes_)
            if (keys.contains(key)) return keys;
        return {};
    }

private:
    engine::KeyValueStore& store_;
    std::vector<std::set<std::string>> writes_;
};

// A crash between the writes of one pass must not leave the title bar behind the progress for good.
TEST(GameManagerPassed, APassIsWrittenInOneGo) {
    struct Case {
        const char* what;
        int titleProgress;
        std::set<std::string> written;
    };
    const Case cases[] = {
        {"within a title", 1, {"progressIndex", "titleProgressIndex", "RateUsShown"}},
        {"completing a title", 5, {"progressIndex", "titleIndex", "titleProgressIndex", "RateUsShown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowHarness h({.checkMarks = false});
        startAt(h, 4, 0, c.titleProgress, 4);
        RecordingStore recording(h.store());
        h.scene().setSystem<engine::KeyValueStore>(&recording);
        h.solveLevel();  // level 5: the review is offered too
        EXPECT_EQ(recording.writeOf("progressIndex"), c.written);
        EXPECT_EQ(h.store().getInt("progressIndex"), 5);
        h.scene().setSystem<engine::KeyValueStore>(&h.store());
    }
}

}  // namespace
}  // namespace game::test
