// The level list: its buttons, their marks along the progress index, their taps, and the check of
// the play order.

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Catalogue.h"
#include "game/core/GameManager.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/core/UIQMarkAnimation.h"
#include "game/core/UIScenariosList.h"
#include "game/shared/Player.h"
#include "tests/game/core/FlowHarness.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Drives the level list through the real title screen and reads what each button shows. The
// helpers turn a button's images into one mark and open the list by taps, while the tests plant a
// progress index first and then check marks, pulses, labels and order against it. Buttons are
// built a few at a time while the title is up, so the number of frames run before the list is
// opened decides which path a test takes. The progress index links everything: buttons below it
// are passed, the one at it waits and pulses, and those above it are locked.
enum class Mark { Passed, Waiting, Locked, ComingSoon };

// Reads each image's own active flag, not its visibility on screen, so marks can be read while the
// level list is hidden behind a level. The count check does not stop the test, so a button with
// two marks is reported and still gets an answer.
Mark markOf(engine::SceneObject& button) {
    const auto* b = button.getComponent<ScenarioBtnClicked>();
    const int shown =
        int(b->imgPassed->activeSelf()) + int(b->imgWaiting->activeSelf()) + int(b->imgLock->activeSelf());
    // Tested before the count, since a coming soon button rightly shows none of the three images.
    // An ordinary button with no image falls through and fails the check.
    if (shown == 0 && b->isComingSoon) return Mark::ComingSoon;
    EXPECT_EQ(shown, 1) << "exactly one mark on button " << b->indexScenario;
    if (b->imgPassed->activeSelf()) return Mark::Passed;
    return b->imgWaiting->activeSelf() ? Mark::Waiting : Mark::Locked;
}

// Tells only whether the button holds a pulse now. To learn what became of an earlier pulse, a
// test keeps its own handle and asks whether that is still active.
bool pulsing(engine::SceneObject& button) {
    return bool(button.getComponent<ScenarioBtnClicked>()->uiQMarkAnimation->mySequence);
}

UIScenariosList& list(FlowHarness& h) {
    return *h.at("UI/ScenariosList/List").getComponent<UIScenariosList>();
}

// Opens the list from the title screen (on a fresh store through the first level and back).
void openList(FlowHarness& h) {
    h.tapElement("UI/IntroGame/btnPlay");
    // With progress in the store, play opens the list directly. On a fresh store it starts the
    // first level, and the back button leads from there to the list.
    if (!h.shown("UI/ScenariosList")) h.tapElement("UI/btnBack");
    h.frames(1);
}

TEST(UIScenariosList, FreshStoreWaitsOnTheFirstButton) {
    FlowHarness h;
    h.loadFlowScene();
    openList(h);
    // There are 48 playable buttons at indexes 0 to 47, and the coming soon button stands last at
    // index 48.
    ASSERT_EQ(list(h).scenarioListItems.size(), 49u);
    for (int i = 0; i < 48; ++i) {
        engine::SceneObject& button = h.listButton(i);
        EXPECT_EQ(markOf(button), i == 0 ? Mark::Waiting : Mark::Locked) << i;
        EXPECT_EQ(pulsing(button), i == 0) << i;
        const auto* b = button.getComponent<ScenarioBtnClicked>();
        // Three numbers must not be mixed up: the scenario number from the play order, the order
        // index counted from 0, and the label counted from 1. The button at index 11, for example,
        // is labelled 12.
        EXPECT_EQ(b->num, defaultPlayOrder()[static_cast<size_t>(i)]);
        EXPECT_EQ(b->indexScenario, i);
        EXPECT_EQ(button.find("number")->getComponent<engine::Text>()->text, std::to_string(i + 1));
        EXPECT_EQ(&button.parent()->transform(), &h.at("UI/ScenariosList/List").transform());
    }
    engine::SceneObject& soon = h.listButton(48);
    EXPECT_TRUE(soon.getComponent<ScenarioBtnClicked>()->isComingSoon);
    EXPECT_EQ(markOf(soon), Mark::ComingSoon);
    EXPECT_FALSE(soon.find("number")->activeSelf());
    EXPECT_TRUE(soon.find("comingSoon")->activeSelf());
    EXPECT_FALSE(h.at("UI/ScenariosList/TemplateHolder/ListItem/waiting").activeSelf())
        << "the template is untouched";

    // Both starting values lie outside the pulse's range, so the first sample replaces each of
    // them. The 100 frames are long enough to meet both ends of the swing.
    float largest = 0, smallest = 2;
    for (int frame = 0; frame < 100; ++frame) {
        h.frames(1);
        const float s = h.listButton(0).find("waiting")->transform().localScale().x;
        largest = std::max(largest, s);
        smallest = std::min(smallest, s);
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f) << "the question mark pulses between 1 and 1.2";
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
}

TEST(UIScenariosList, TheTitleBuildsTheButtonsAheadAndTheFirstShowOnlySwitchesThemOn) {
    FlowHarness h;
    h.store().setInt("progressIndex", 3);
    h.loadFlowScene();
    // The buttons are built over several frames, and this run leaves time for all 49. The test
    // that taps early stops after 3 frames to catch the building half done.
    h.frames(30); // half a second of the title
    ASSERT_FALSE(h.shown("UI/ScenariosList"));
    // A reference to the live list, so after the list is opened it shows what stands there then.
    // The addresses gathered below are the fixed record it is compared with.
    const auto& items = list(h).scenarioListItems;
    ASSERT_EQ(items.size(), 49u) << "built while the list is hidden";
    std::vector<engine::SceneObject*> built;
    for (int i = 0; i < 49; ++i) {
        engine::SceneObject& button = h.listButton(i);
        built.push_back(&button);
        EXPECT_FALSE(button.activeInHierarchy()) << i;
        if (i == 48) continue;
        EXPECT_EQ(button.getComponent<ScenarioBtnClicked>()->indexScenario, i);
        EXPECT_EQ(button.find("number")->getComponent<engine::Text>()->text, std::to_string(i + 1))
            << "the number is written while the button is hidden";
    }
    EXPECT_TRUE(h.listButton(48).getComponent<ScenarioBtnClicked>()->isComingSoon);

    // The progress moves on before the list is first shown: the marks follow it.
    h.store().setInt("progressIndex", 5);
    openList(h);
    std::vector<engine::SceneObject*> shown;
    for (const auto& item : items)
        shown.push_back(item.get());
    EXPECT_EQ(shown, built) << "the same buttons, none built again";
    for (int i = 0; i < 48; ++i) {
        engine::SceneObject& button = h.listButton(i);
        EXPECT_TRUE(button.activeInHierarchy()) << i;
        // With the progress moved from 3 to 5, buttons 3 and 4 must change to passed and 5 to
        // waiting. Marks left from the building would still show 3 as waiting.
        EXPECT_EQ(markOf(button), i < 5 ? Mark::Passed : i == 5 ? Mark::Waiting : Mark::Locked) << i;
        EXPECT_EQ(pulsing(button), i == 5) << i;
    }
    EXPECT_EQ(markOf(h.listButton(48)), Mark::ComingSoon);
}

TEST(UIScenariosList, TheWaitingPulseStartsAgainAsTheListComesUp) {
    // The marks built ahead stand when the progress has not moved, but the question mark's pulse
    // begins with the show, as it did when every mark was set then.
    FlowHarness h;
    h.store().setInt("progressIndex", 3);
    h.loadFlowScene();
    h.frames(30);
    ASSERT_EQ(list(h).scenarioListItems.size(), 49u);
    // Keeps a handle to the first pulse, because the button's own field will hold the new one
    // after the show. Without it, a pulse left running could not be told from one that was
    // replaced.
    const engine::Sequence builtPulse =
        h.listButton(3).getComponent<ScenarioBtnClicked>()->uiQMarkAnimation->mySequence;
    ASSERT_TRUE(builtPulse.isActive()) << "the waiting button pulses from its building";
    openList(h);
    EXPECT_FALSE(builtPulse.isActive()) << "the pulse of the building was stopped";
    EXPECT_TRUE(pulsing(h.listButton(3)));
    EXPECT_EQ(markOf(h.listButton(3)), Mark::Waiting);
    EXPECT_EQ(markOf(h.listButton(2)), Mark::Passed);
    EXPECT_EQ(markOf(h.listButton(4)), Mark::Locked);
}

TEST(UIScenariosList, ATapBeforeTheButtonsAreAllBuiltShowsTheWholeListInOrder) {
    FlowHarness h;
    h.store().setInt("progressIndex", 2);
    h.loadFlowScene();
    h.frames(3); // a few buttons built ahead, not all
    const auto& items = list(h).scenarioListItems;
    // These two checks make sure the tap really lands in the middle of the building. If it had not
    // begun or was already complete, the rest would pass without testing that case.
    ASSERT_GT(items.size(), 0u);
    ASSERT_LT(items.size(), 49u);
    openList(h);
    h.frames(30); // what is left of the building ahead finds nothing to do
    ASSERT_EQ(items.size(), 49u);
    // Counts the children in the scene as well as the list's entries, which would reveal buttons
    // built twice but recorded once.
    EXPECT_EQ(h.at("UI/ScenariosList/List").childCount(), 49u);
    for (int i = 0; i < 48; ++i) {
        engine::SceneObject& button = h.listButton(i);
        EXPECT_EQ(&button, h.at("UI/ScenariosList/List").child(static_cast<size_t>(i))) << "in order";
        EXPECT_EQ(button.getComponent<ScenarioBtnClicked>()->num, defaultPlayOrder()[static_cast<size_t>(i)]);
        EXPECT_EQ(button.find("number")->getComponent<engine::Text>()->text, std::to_string(i + 1));
        EXPECT_EQ(markOf(button), i < 2 ? Mark::Passed : i == 2 ? Mark::Waiting : Mark::Locked) << i;
    }
    EXPECT_EQ(markOf(h.listButton(48)), Mark::ComingSoon);
}

TEST(UIScenariosList, EveryScenarioPassedMeansNoPulseAnywhere) {
    FlowHarness h;
    // The last playable index is 47, so a progress of 48 points at the coming soon button. That
    // one must not take the waiting mark or a pulse.
    h.store().setInt("progressIndex", 48);
    h.loadFlowScene();
    openList(h);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(markOf(h.listButton(i)), Mark::Passed) << i;
        EXPECT_FALSE(pulsing(h.listButton(i))) << i;
    }
    EXPECT_EQ(markOf(h.listButton(48)), Mark::ComingSoon);
}

TEST(UIScenariosList, ListBuiltAfterAPassShowsTheNewProgress) {
    FlowHarness h({.checkMarks = false});
    h.loadFlowScene();
    // On a fresh store this goes straight into the first level, so the list is first shown after
    // the pass, with the progress already at 1.
    h.tapElement("UI/IntroGame/btnPlay");
    h.solveLevel();
    h.tapElement("UI/btnNext");
    h.tapElement("UI/btnBack");
    h.frames(1);
    EXPECT_EQ(markOf(h.listButton(0)), Mark::Passed);
    EXPECT_EQ(markOf(h.listButton(1)), Mark::Waiting);
    EXPECT_EQ(markOf(h.listButton(2)), Mark::Locked);
}

TEST(UIScenariosList, PassingTheWaitingScenarioRefreshesTwoButtons) {
    FlowHarness h({.checkMarks = false});
    h.store().setInt("progressIndex", 5);
    h.loadFlowScene();
    h.playFromList(5);
    h.solveLevel();
    // Read straight after the pass, with no return to the list: the pass itself has to refresh the
    // button just passed and the one now waiting.
    EXPECT_EQ(markOf(h.listButton(5)), Mark::Passed);
    EXPECT_FALSE(pulsing(h.listButton(5)));
    EXPECT_EQ(markOf(h.listButton(6)), Mark::Waiting);
    EXPECT_TRUE(pulsing(h.listButton(6)));

    // A replay of the last one passed refreshes the waiting button again: still one pulse on it.
    const engine::Sequence pulse =
        h.listButton(6).getComponent<ScenarioBtnClicked>()->uiQMarkAnimation->mySequence;
    // Next leads on to the waiting scenario and back returns to the list. The progress is 6 by
    // now, so tapping button 5 is a replay and must leave the marks as they are.
    h.tapElement("UI/btnNext");
    h.tapElement("UI/btnBack");
    h.frames(1);
    h.tapElement(h.listButton(5));
    h.solveLevel();
    EXPECT_TRUE(pulsing(h.listButton(6)));
    EXPECT_FALSE(pulse.isActive()) << "the earlier pulse was stopped, not left running";
}

TEST(UIScenariosList, LockedAndComingSoonButtonsDoNothing) {
    FlowHarness h;
    h.store().setInt("progressIndex", 2);
    h.loadFlowScene();
    openList(h);
    h.seconds(1); // the click of the play button has faded
    // Index 3 is the first locked button after the waiting one, 20 lies well inside the locked
    // range, and 48 is coming soon.
    for (int index : {3, 20, 48}) {
        h.tapElement(h.listButton(index));
        EXPECT_EQ(h.manager().currentScenario.get(), nullptr) << index;
        EXPECT_EQ(h.playing("click"), 0) << index;
        EXPECT_TRUE(h.shown("UI/ScenariosList"));
    }
    // The waiting button gets the same kind of tap and does open a level with a click. This shows
    // that the silence above comes from the buttons' state and not from taps that missed.
    h.tapElement(h.listButton(2));
    ASSERT_NE(h.level(), nullptr);
    EXPECT_EQ(h.level()->object().name, "Scenario54");
    EXPECT_EQ(h.playing("click"), 1);
}

TEST(UIScenariosList, CatalogueQueries) {
    FlowHarness h;
    h.loadFlowScene();
    const UIScenariosList& l = list(h);
    // Valid indexes run from 0 to 47. Both 48, where the coming soon button stands, and -1 give -1
    // instead of reading outside the play order.
    const std::pair<int, int> cases[] = {{0, 1}, {11, 64}, {47, 5}, {48, -1}, {-1, -1}};
    for (auto [index, number] : cases)
        EXPECT_EQ(l.getScenarioNum(index), number) << index;
    EXPECT_EQ(l.GetLastScenario(), -1);
    // The texts are keyed by scenario number, not by place in the list: 7 here is the scenario
    // that stands at order index 4.
    for (int n : {1, 7, 42, 11})
        EXPECT_EQ(h.manager().dictCaseTxt.at(n), "Help Tibble get the sausage.") << n;
    EXPECT_EQ(h.manager().dictCaseTxt.at(29), "Awake Tibble.");
    EXPECT_EQ(h.manager().dictCaseTxt.size(), 49u);
}

TEST(UIScenariosList, CheckRepeatReportsEachDuplicateFromBothSides) {
    FlowHarness h;
    // A bare list component with no template or buttons is enough, since the check needs only the
    // play order it holds. Changing that order here leaves the flow scene's list alone.
    auto built = h.instantiateJson(R"({"name": "L", "components": [{"type": "UIScenariosList"}]})");
    ASSERT_TRUE(built.ok()) << built.error;
    auto& l = *built.root->getComponent<UIScenariosList>();
    l.checkRepeat();
    EXPECT_FALSE(h.log().contains("DUBLE")) << "the play order has no duplicate";
    l.scenario[10] = 7; // 7 also stands at order index 4
    l.checkRepeat();
    std::vector<std::string> lines;
    for (const std::string& line : h.log().lines())
        if (line.find("DUBLE") != std::string::npos) lines.push_back(line);
    // Each line names the place of the twin, and their order counts. From index 4 the twin is
    // found at 10, and later from index 10 it is found at 4, so one duplicate gives two lines.
    EXPECT_EQ(lines, (std::vector<std::string>{"List contain DUBLE! -> 7 index = 10",
                                               "List contain DUBLE! -> 7 index = 4"}));
}

} // namespace
} // namespace game::test
