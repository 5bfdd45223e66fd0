// The real scene as the game's code expects it: it loads, starts on the title screen, every button
// is bound to an operation that exists, every authored reference is set, the level list fits the
// screen, and the main paths (play, hint, passed screen, list, daily bonus) work through real taps.

#include "engine/audio/AudioSystem.h"
#include "engine/content/Resources.h"
#include "engine/core/Reflect.h"
#include "engine/platform/headless/SilentAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Catalogue.h"
#include "game/core/DailyBonus.h"
#include "game/core/GameShopScript.h"
#include "game/core/ProgressBar.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/core/UIScenariosList.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/services/SoundManager.h"
#include "game/ui/ButtonClickEffect.h"
#include "tests/game/scene/MainScene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <set>

namespace game::test {
namespace {

namespace fs = std::filesystem;
using engine::FieldKind;
using engine::RefBase;
using engine::SceneObject;

// The names of the reference fields of `component` (its class and its bases) that hold nothing:
// an empty single reference, an empty list, or a list with an empty entry.
std::vector<std::string> emptyReferences(engine::Component& component,
                                         const std::set<std::string>& optional) {
    std::vector<std::string> empty;
    // Each class lists only its own fields, so the walk up the bases is needed to reach the
    // inherited ones. A field is reported under the class that declares it, in the form
    // Class.field.
    for (const engine::ComponentType* type = component.type(); type; type = type->base) {
        for (const engine::FieldInfo& field : type->fields) {
            // The exemption goes by the bare field name, so it holds for a field of that name in
            // any class of the chain.
            if (optional.count(field.name)) continue;
            // The address comes back untyped, so the field's kind alone decides which cast below
            // is valid. A new kind of reference needs its own branch with the matching type.
            void* member = field.address(component);
            bool set = true;
            if (field.kind == FieldKind::ObjectRef || field.kind == FieldKind::ComponentRef) {
                set = static_cast<RefBase*>(member)->alive();
            } else if (field.kind == FieldKind::ObjectRefList) {
                const auto& list = *static_cast<std::vector<engine::Ref<SceneObject>>*>(member);
                // all_of is true for an empty list, so emptiness is tested separately; otherwise a
                // list nobody filled would count as set.
                set = !list.empty() &&
                      std::all_of(list.begin(), list.end(), [](const RefBase& r) { return r.alive(); });
            } else if (field.kind == FieldKind::ComponentRefList) {
                // Lists of component references share Ref's layout, whatever their class.
                const auto& list = *static_cast<std::vector<engine::Ref<engine::Component>>*>(member);
                set = !list.empty() &&
                      std::all_of(list.begin(), list.end(), [](const RefBase& r) { return r.alive(); });
            } else {
                // Numbers, texts and other plain fields have no notion of being unset, so they
                // leave before the check below.
                continue;
            }
            if (!set) empty.push_back(type->name + "." + field.name);
        }
    }
    return empty;
}

// Every button in the scene, shown or hidden.
std::vector<engine::Button*> allButtons(engine::Scene& scene) {
    std::vector<engine::Button*> buttons;
    // At most one button is taken from each object, since getComponent gives a single component.
    scene.forEachObject([&](SceneObject& o) {
        if (auto* button = o.getComponent<engine::Button>()) buttons.push_back(button);
    });
    return buttons;
}

TEST_F(MainScene, LoadsWithoutAProblemInTheLog) {
    load();
    EXPECT_FALSE(h.log().contains("UI: ")) << "an interface problem was logged";
    EXPECT_FALSE(h.log().contains("ANIM: ")) << "the title's skeleton did not load";
    EXPECT_FALSE(h.log().contains("UI: camera canvas"));
}

TEST_F(MainScene, StartsOnTheTitleWithOnlyItsButtonsShown) {
    load();
    GameManager& gm = manager();
    struct Expectation {
        const char* name;
        // This is a reference to the manager's own field, not a copy, so the table is valid only
        // while the manager lives.
        const engine::Ref<SceneObject>& object;
        bool shown;
    };
    const Expectation expectations[] = {
        {"IntroGame", gm.IntroGame, true},          {"btnSetting", gm.btnSetting, true},
        {"btnTipsShop", gm.btnTipsShop, true},      {"keyPosUIobj", gm.keyPosUIobj, true},
        {"ScenariosList", gm.ScenariosList, false}, {"GameShop", gm.GameShop, false},
        {"scenarioGoal", gm.scenarioGoal, false},   {"btnBack", gm.btnBack, false},
        {"btnUseTips", gm.btnUseTips, false},       {"btnUseTipsOn", gm.btnUseTipsOn, false},
        {"passedImg", gm.passedImg, false},         {"btnNext", gm.btnNext, false},
        {"titleProgress", gm.titleProgress, false}, {"sroud", gm.sroud, false},
    };
    for (const Expectation& e : expectations) {
        ASSERT_TRUE(e.object) << e.name;
        // activeInHierarchy also counts the parents, so an object that is switched on under a
        // hidden screen is expected as false.
        EXPECT_EQ(e.object->activeInHierarchy(), e.shown) << e.name;
    }
    ASSERT_TRUE(gm.tipsAmount);
    // A fresh store starts with 50 keys, the figure from which the hint and daily bonus tests
    // below count.
    EXPECT_EQ(gm.tipsAmount->shownText(), "50");
    EXPECT_TRUE(gm.tipsAmount->object().activeInHierarchy());

    // The music starts with the scene; the play button pulses.
    auto& audio = static_cast<engine::SilentAudioBackend&>(h.engine().audio().backend());
    EXPECT_TRUE(audio.isPlaying("music"));
    // The pulse changes the scale over time, so the check depends on the moment: after 0.8 seconds
    // the button must stand more than 5 percent above its normal size. A change to the pulse's
    // timing may need another moment here.
    h.seconds(0.8f);
    EXPECT_GT(h.find("IntroGame/IntroCanvas/btnPlay")->transform().localScale().x, 1.05f);
}

TEST_F(MainScene, EveryAuthoredReferenceOfTheGameManagerIsSet) {
    load();
    // The two named fields may stay empty; any other reference the manager gains must be set in
    // the scene or added here.
    EXPECT_THAT(emptyReferences(manager(), {"debugObj", "btnSkip"}), ::testing::IsEmpty());
}

TEST_F(MainScene, TheScreensComponentsHaveEveryReferenceSet) {
    load();
    // The list's buttons are made at run time; the question mark pulse is found by the button.
    struct Case {
        const char* path;
        // The component is named by its registered type name, so a case needs no C++ type and the
        // table can hold classes whose headers are not included.
        std::string component;
        std::set<std::string> optional;
    };
    const Case cases[] = {
        {"SoundManager", "SoundManager", {}},
        {"PassedScreen/titleProgress", "ProgressBar", {}},
        {"GameShop", "GameShopScript", {}},
        {"ScenariosList/list", "UIScenariosList", {"scenarioListItems"}},
        {"ScenariosList/templates/LevelButton", "ScenarioBtnClicked", {}},
        {"IntroGame/IntroCanvas/rankShelf", "PrizeProgress", {}},
        {"IntroGame/Tibble", "CatAnimation", {}},
    };
    for (const Case& c : cases) {
        SceneObject* o = h.find(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        engine::Component* component = nullptr;
        // The name must match exactly, so a component of a derived class is not accepted for its
        // base. Components without a registered type are passed over.
        for (const auto& candidate : o->components())
            if (candidate->type() && candidate->type()->name == c.component) component = candidate.get();
        ASSERT_NE(component, nullptr) << c.path << " has no " << c.component;
        EXPECT_THAT(emptyReferences(*component, c.optional), ::testing::IsEmpty()) << c.path;
    }
}

TEST_F(MainScene, EveryButtonIsBoundToAnOperationThatExists) {
    // With some progress stored, the play button opens the level list; on a fresh store it would
    // start the first level and the list's buttons would not be there to check.
    h.store().setInt("progressIndex", 3);
    load();
    // Bring in what is made at run time: the list's buttons and the three popups.
    tapBound("OnpLayClicked");
    h.frames(2);
    // tap-bound needs an active button, so the list is left for the title before the settings are
    // opened. The languages are then opened from the settings popup, which is why that tap comes
    // after it.
    tapBound("OnBackBtn");
    h.frames(2);
    tapBound("OnSetting");
    h.frames(2);
    tapBound("OnLangs");
    h.frames(2);
    manager().OpenDailyBonus();
    h.frames(2);
    // If a popup failed to open, its buttons would simply be absent from the walk below, so their
    // presence is required first.
    ASSERT_TRUE(shown("DailyBonus") && shown("SettingPopup") && shown("Languages"));

    int bound = 0;
    for (engine::Button* button : allButtons(h.scene())) {
        EXPECT_EQ(button->checkBindings(), "");
        EXPECT_NE(button->getComponent<ButtonClickEffect>(), nullptr)
            << button->object().path() << " has no press effect";
        // A level button listens from code; every other button is bound in the content.
        if (button->getComponent<ScenarioBtnClicked>()) continue;
        EXPECT_FALSE(button->clickOperations.empty()) << button->object().path() << " is bound to nothing";
        ++bound;
    }
    // The lower bound keeps the loop from passing on a scene where few or no buttons were found.
    EXPECT_GT(bound, 20);
}

TEST_F(MainScene, PlayOnAFreshStoreStartsTheFirstScenarioWithItsGoal) {
    load();
    tapBound("OnpLayClicked");
    h.frames(2);
    GameManager& gm = manager();
    ASSERT_TRUE(gm.currentScenario) << "no level was created";
    EXPECT_NE(gm.currentScenario->getComponent<ScenarioMain>(), nullptr);
    EXPECT_EQ(gm.currentScenario->name, "Scenario1");
    // The order index counts from 0 and is not the scenario number. They seem close only at the
    // start: order index 0 is Scenario1, shown as level 1, while the next level in order is
    // Scenario139.
    EXPECT_EQ(gm.currentScenarioOrderIndex, 0);
    EXPECT_EQ(gm.ScenarioGoalTxt->shownText(), "1. Help Tibble get the sausage.");
    EXPECT_FALSE(shown("IntroGame"));
    EXPECT_FALSE(shown("ScenariosList"));
    EXPECT_TRUE(shown("HUD/btnBack") && shown("LevelUI/btnUseTips") && shown("LevelUI/scenarioGoal"));
}

TEST_F(MainScene, OpeningTheLevelListPreparesEveryLevelThePlayerCanStartThere) {
    // Three passes open order indices 0 to 3: the three passed levels and the one to play next.
    // The value must be stored before the load.
    h.store().setInt("progressIndex", 3);
    load();
    engine::Resources& resources = h.engine().resources();
    tapBound("OnpLayClicked");
    h.frames(2);
    // Preparation runs on past the tap, so it is brought to its end before asking; without this
    // the answers would depend on timing.
    resources.finishPreparing();
    const UIScenariosList& list = *manager().uIScenariosList;
    // getScenarioNum turns a place in the order into the scenario number from which the template
    // path is built.
    for (int index = 0; index <= 3; ++index)
        EXPECT_TRUE(resources.isPrepared(scenarioTemplatePath(list.getScenarioNum(index))))
            << "the level at order index " << index << " is open in the list";
    EXPECT_FALSE(resources.isPrepared(scenarioTemplatePath(list.getScenarioNum(5))))
        << "a locked level is not read";
}

TEST_F(MainScene, TheTitlePreparesWhatItOpensBeforeTheFirstTap) {
    h.store().setInt("progressIndex", 3);
    load();
    engine::Resources& resources = h.engine().resources();
    // Nothing is tapped in this time, so whatever is prepared afterwards was started by the title
    // itself.
    h.frames(30); // half a second of the title, no touch
    resources.finishPreparing();
    const UIScenariosList& list = *manager().uIScenariosList;
    for (int index = 0; index <= 3; ++index)
        EXPECT_TRUE(resources.isPrepared(scenarioTemplatePath(list.getScenarioNum(index))))
            << "the level at order index " << index << " is open in the list";
    EXPECT_FALSE(resources.isPrepared(scenarioTemplatePath(list.getScenarioNum(5)))) << "a locked level";
    EXPECT_TRUE(resources.isPrepared("Prefabs/SettingPopup"));
    EXPECT_TRUE(resources.isPrepared("Prefabs/Languages")) << "the settings popup opens it";

    // Forgetting everything discards the title's work, so the languages popup can only be prepared
    // again by what happens after this line.
    resources.forgetAll(); // a settings popup opened before the title's preparation
    tapBound("OnSetting");
    h.frames(2);
    resources.finishPreparing();
    EXPECT_TRUE(resources.isPrepared("Prefabs/Languages")) << "the settings popup prepares what it opens";
}

TEST_F(MainScene, TheLevelListHoldsFortyEightLevelsAndComingSoonOnOneScreen) {
    h.store().setInt("progressIndex", 20);
    load();
    tapBound("OnpLayClicked");
    h.frames(2);
    const auto& items = manager().uIScenariosList->scenarioListItems;
    // The count is the 48 levels plus the closing button for the levels to come.
    ASSERT_EQ(items.size(), 49u);
    engine::layoutCanvases(h.scene()); // the grid places its cells in the layout pass
    const engine::Vec2 screen{static_cast<float>(h.scene().screen().width),
                              static_cast<float>(h.scene().screen().height)};
    std::vector<engine::Rect> cells;
    for (size_t i = 0; i < items.size(); ++i) {
        ASSERT_TRUE(items[i] && items[i]->activeInHierarchy()) << "button " << i;
        auto* rect = items[i]->getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->worldCorners(); // screen pixels: the list is an overlay
        // Corners 0 and 2 are diagonally opposite, the lowest and the highest, so together they
        // give the whole cell.
        const engine::Rect cell{corners[0].xy(), corners[2].xy()};
        EXPECT_GE(cell.min.x, 0);
        EXPECT_GE(cell.min.y, 0);
        EXPECT_LE(cell.max.x, screen.x) << "button " << i;
        EXPECT_LE(cell.max.y, screen.y) << "button " << i;
        EXPECT_GE(cell.size().x, 120) << "a small touch target";
        // Each cell is compared only with those before it, which covers every pair once: 49 cells
        // make 1176 pairs.
        for (size_t j = 0; j < cells.size(); ++j)
            EXPECT_FALSE(cell.overlaps(cells[j])) << "buttons " << j << " and " << i << " overlap";
        cells.push_back(cell);
    }
    EXPECT_TRUE(items.back()->getComponent<ScenarioBtnClicked>()->isComingSoon);
}

TEST_F(MainScene, AListButtonLoadsItsLevelThroughATap) {
    // With 20 passes, order index 11 is well inside the open levels, so its button answers a tap.
    h.store().setInt("progressIndex", 20);
    load();
    tapBound("OnpLayClicked");
    h.frames(2);
    const auto& items = manager().uIScenariosList->scenarioListItems;
    ASSERT_EQ(items.size(), 49u);
    // Level buttons listen from code and have no bound operation in the content, so tapBound
    // cannot pick one; the tap goes to the button's place on the screen instead. The label is the
    // index plus one.
    tapElement(*items[11]); // the button labelled 12
    h.frames(2);
    EXPECT_EQ(manager().currentScenarioOrderIndex, 11);
    EXPECT_EQ(manager().ScenarioGoalTxt->shownText(), "12. Which of the cups will fill up the fastest?");
    EXPECT_FALSE(shown("ScenariosList"));
}

TEST_F(MainScene, TheHintButtonBuysTheHintAndShowsItsBoughtForm) {
    load();
    tapBound("OnpLayClicked");
    h.seconds(1);
    tapBound("OnShowTipClicked");
    h.frames(2);
    // The hint costs 30 keys, taken from the starting 50.
    EXPECT_EQ(manager().tipsAmount->shownText(), "20");
    EXPECT_TRUE(shown("LevelUI/btnUseTipsOn"));
}

TEST_F(MainScene, ThePassedScreenLeadsOnToTheNextLevel) {
    load();
    tapBound("OnpLayClicked");
    h.seconds(1);
    // The level is completed by a direct call, which keeps this test independent of how the first
    // level is solved.
    manager().currentScenario->getComponent<ScenarioMain>()->CaseCompleted();
    // The passed screen appears with a delay of 1.35 seconds, so the wait has to be longer than
    // that.
    h.seconds(2);
    ASSERT_TRUE(shown("PassedScreen/btnNext") && shown("PassedScreen/titleProgress") && shown("sroud"));
    // The first title takes five passes, and this was the first of them.
    EXPECT_EQ(manager().titleProgress->getComponentInChildren<engine::Text>()->shownText(), "1/5");
    tapBound("GoToNextScenario");
    h.frames(2);
    EXPECT_EQ(manager().currentScenarioOrderIndex, 1);
    EXPECT_FALSE(shown("PassedScreen/btnNext") || shown("sroud"));
}

TEST_F(MainScene, ClaimingTheDailyBonusFliesTheKeysToTheCounter) {
    // The progress is set to match day2, the cell whose keys are counted below.
    h.store().setInt("DailyProgress", 2);
    load();
    // The keys fly towards this point, so a zero vector would mean that the counter could not be
    // placed in the world.
    const engine::Vec3 counter = manager().GetKeysPos();
    EXPECT_NE(counter, engine::Vec3{}) << "the key counter has no world position";
    manager().OpenDailyBonus();
    h.frames(2);
    tapBound("OnClaim");
    // One second falls within the flight: the keys have been made and are still active. A much
    // longer wait would find them already landed.
    h.seconds(1);
    SceneObject* day = h.find("DailyBonus/panel/days/day2");
    ASSERT_NE(day, nullptr);
    // Only active children named key are counted, so a hidden one in the cell does not add to the
    // number.
    const auto flying = std::count_if(day->children().begin(), day->children().end(), [](const auto& child) {
        return child->name == "key" && child->activeSelf();
    });
    EXPECT_GE(flying, 5) << "the day's keys should be in the air";
    // This makes 3.5 seconds since the claim, enough for the keys to land and the popup to close.
    h.seconds(2.5f);
    EXPECT_FALSE(shown("DailyBonus"));
    // The claim adds 35 keys to the starting 50.
    EXPECT_EQ(manager().tipsAmount->shownText(), "85");
}

// The end-to-end script of the binary, played in the test harness on a fresh store; its pictures
// go to a temporary folder.
TEST_F(MainScene, TheTitleToLevelScriptPlaysTheFirstLevelThrough) {
    // The script is located from this source file, two folders up and into e2e, so the test does
    // not depend on the folder it is run from.
    const fs::path scriptFile = fs::path(__FILE__).parent_path() / "../../e2e/scripts/title-to-level.txt";
    std::ifstream in(scriptFile);
    ASSERT_TRUE(in) << scriptFile;
    const fs::path pictures = fs::temp_directory_path() / "tibble-title-to-level";
    fs::create_directories(pictures);
    std::string script;
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 matches only at the start of the line. The prefix
        // with its space is 11 characters, so "screenshot passed.png" keeps passed.png and gets
        // the temporary folder in front.
        if (line.rfind("screenshot ", 0) == 0) line = "screenshot " + (pictures / line.substr(11)).string();
        script += line + "\n";
    }
    load();
    std::string error;
    ASSERT_TRUE(h.runScript(script, &error)) << error;
    // One level passed moves the progress from 0 to 1, which is also the order index of the next
    // level.
    EXPECT_EQ(h.store().getInt("progressIndex"), 1);
    EXPECT_TRUE(shown("IntroGame"));
    EXPECT_TRUE(fs::exists(pictures / "passed.png"));
    const auto& items = manager().uIScenariosList->scenarioListItems;
    ASSERT_EQ(items.size(), 49u);
    // The list must agree with the stored progress: the first button carries the passed mark and
    // the second the mark of the level waiting to be played.
    EXPECT_TRUE(items[0]->find("imgPassed")->activeSelf());
    EXPECT_TRUE(items[1]->find("imgWaiting")->activeSelf());
}

} // namespace
} // namespace game::test
