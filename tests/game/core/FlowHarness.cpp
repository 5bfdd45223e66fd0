/*
 * Builds a throwaway content folder with small test levels in it and drives the running game over
 * it by taps and frames. FlowContent, the first base, fills the folder before the engine base is
 * given its path; the services come next and the game is attached last. A test then loads the flow
 * scene, gets to a level through the title button or the level list, and solves it. Test levels
 * note the hooks they receive in a call list or the log, which tests read back afterwards.
 */
#include "tests/game/core/FlowHarness.h"
#include "tests/game/support/Lookup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/runtime/EngineScriptWorld.h"
#include "engine/ui/CanvasWalk.h"
#include "game/core/Catalogue.h"
#include "game/core/GameManager.h"
#include "game/core/UIScenariosList.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace game::test {
namespace {

std::string readFile(const fs::path& file) {
    // A file that cannot be opened gives an empty string rather than an error.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Opening the link for writing would follow it and overwrite the built content itself;
    // removing it first drops just the link, so a plain file takes its place.
    fs::remove(file);  // a link to the built content's file of that name
    std::ofstream(file) << text;
}

// A level template: `solve` at world (3, 0) solves it; `other` at (-3, 0) is just an object.
std::string levelTemplate(int number, const std::string& type, bool checkMark, bool hints) {
    std::ostringstream t;
    t << R"({"name": "Scenario)" << number << R"(", "components": [{"type": ")" << type << '"';
    // The checkMark object is in the children either way; this reference is what ties it to the
    // level component.
    if (checkMark) t << R"(, "checkMarkDone": "@checkMark")";
    if (hints) t << R"(, "tips": "@tips")";
    t << R"(}], "children": [
      {"name": "solve", "transform": {"position": [3, 0, 0]}, "box": {"size": [1.5, 1.5]}},
      {"name": "other", "transform": {"position": [-3, 0, 0]}, "box": {"size": [1.5, 1.5]}},
      {"name": "checkMark", "active": false, "transform": {"position": [0, 2, 0]}})";
    // bubbleMain is authored at scale 1.5, unlike its siblings, so a test can tell a return to the
    // authored scale from a return to 1.
    if (hints)
        t << R"(,
      {"name": "tips", "active": false,
       "components": [{"type": "Tip", "bubble1": "@tips/bubble1", "bubble2": "@tips/bubble2", "bubbleMain": "@tips/bubbleMain"}],
       "children": [
         {"name": "bubble1", "transform": {"position": [-2, 2, 0]}},
         {"name": "bubble2", "transform": {"position": [-1, 2.5, 0]}},
         {"name": "bubbleMain", "transform": {"position": [1, 3, 0], "scale": 1.5}},
         {"name": "tip_off", "transform": {"position": [0, -3, 0]}, "box": {"size": [1.5, 1.5]}}]},
      {"name": "extraTip", "transform": {"position": [-6, -3, 0]}, "box": {"size": [1, 1]},
       "components": [{"type": "ExtraTipPressed", "tipOn": "@extraClue"}]},
      {"name": "extraClue", "active": false})";
    t << "]}";
    return t.str();
}

// The same folders as `from`, with a link in place of each file.
void linkTree(const fs::path& from, const fs::path& to) {
    // The walk reaches a directory before its contents, so the parent folder exists by the time a
    // link is made in it.
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

fs::path makeScratchFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer; the result is copied into
    // the path before the buffer goes.
    std::string pattern = (fs::temp_directory_path() / "tibble-flow-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

void registerTestLevels() {
    // The registry is global while tests build many harnesses in one process; the static's
    // initialiser runs the registration once.
    static const bool registered = [] {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
        registry.add<TestTapLevel>("TestTapLevel");
        registry.add<TestOwnStepsLevel>("TestOwnStepsLevel");
        return true;
    }();
    (void)registered;
}

}  // namespace

void TestTapLevel::record(const std::string& what) {
    // The frame number comes after the last '@', where hooks() cuts it off: "OnTargetHit solve@12"
    // becomes "OnTargetHit solve".
    calls.push_back(what + "@" + std::to_string(scene().time().frameCount));
}

void TestTapLevel::OnTargetHit(const std::string& name) {
    record("OnTargetHit " + name);
    if (name == "solve") CaseCompleted();
}

void TestTapLevel::DestroyScenario() {
    // Written to the log because the calls list goes away with the level, and tests check for this
    // line after that.
    engine::log("TestTapLevel::DestroyScenario ", object().name);
}

std::vector<std::string> TestTapLevel::hooks() const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        out.push_back(call.substr(0, call.rfind('@')));
    return out;
}

FlowContent::FlowContent(bool checkMarks) {
    const fs::path dir = makeScratchFolder();
    dir_ = dir.string();
    // The path is made absolute because a symlink stores its target as given, and a relative one
    // would be resolved from the scratch folder.
    linkTree(fs::absolute(TIBBLE_CONTENT_DIR), dir);
    const fs::path fixtures = FLOW_FIXTURES_DIR;
    writeFile(dir / "scenes/flow.json", readFile(fixtures / "flow_scene.json"));
    writeFile(dir / "templates/Prefabs/DailyBonus.json", readFile(fixtures / "DailyBonus.json"));
    std::vector<int> numbers = defaultPlayOrder();
    numbers.push_back(29);
    for (int n : numbers)
        writeFile(dir / ("templates/" + scenarioTemplatePath(n) + ".json"),
                  levelTemplate(n, "TestTapLevel", checkMarks, true));
    // Scenarios 2 and 3 are written after the loop, so these special templates win over a plain
    // one of the same number. Number 3 has neither a check mark nor hints.
    writeFile(dir / "templates/Scenarios/Scenario2.json",
              levelTemplate(2, "TestOwnStepsLevel", checkMarks, true));
    writeFile(dir / "templates/Scenarios/Scenario3.json", levelTemplate(3, "TestTapLevel", false, false));
}

FlowContent::~FlowContent() {
    // The error_code overload keeps a failed removal from throwing out of a destructor. remove_all
    // deletes links without following them, so the built content stays. As the first base, this
    // runs after the engine base is gone.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

FlowHarness::FlowHarness(FlowOptions options)
    : FlowContent(options.checkMarks), engine::Harness({contentDir()}),
      services_(std::move(options.services), engine().mainThread(), contentDir()),
      game_(attach(engine(), services_)) {
    registerTestLevels();
}

FlowHarness::~FlowHarness() = default;

void FlowHarness::loadFlowScene() {
    engine::LoadResult result = loadScene("scenes/flow.json");
    ASSERT_TRUE(result.ok()) << result.error;
    frames(1);
}

GameManager& FlowHarness::manager() {
    EXPECT_NE(GameManager::instance, nullptr);
    return *GameManager::instance;
}

engine::SceneObject& FlowHarness::at(const std::string& path) {
    return objectAt(scene(), path);
}

bool FlowHarness::shown(const std::string& path) {
    return at(path).activeSelf();
}

void FlowHarness::tapElement(engine::SceneObject& element) {
    engine::layoutCanvases(scene());  // grids place their cells in the layout pass
    const std::optional<engine::Vec2> point = engine::screenPointOfElement(element);
    if (!point) ADD_FAILURE() << element.path() << " is not an interface element";
    if (point) tapScreen(*point);
}

// Play opens the list only when the store already holds progress; on a fresh store it starts the
// first level directly, so set progressIndex before loading the scene.
void FlowHarness::playFromList(int orderIndex) {
    if (!shown("UI/ScenariosList")) {
        tapElement("UI/IntroGame/btnPlay");
        frames(1);  // the list builds on its first frame
    }
    tapElement(listButton(orderIndex));
}

// Also null when there is no manager yet or the live level has no TestTapLevel component.
TestTapLevel* FlowHarness::level() {
    engine::SceneObject* live =
        GameManager::instance ? GameManager::instance->currentScenario.get() : nullptr;
    return live ? live->getComponent<TestTapLevel>() : nullptr;
}

// An open hint takes the touch for itself, so close it before calling this.
void FlowHarness::solveLevel() {
    tap({3, 0});
    runUntil([this] { return shown("UI/btnNext"); });
    EXPECT_TRUE(shown("UI/btnNext")) << "the passed screen did not come up";
}

void FlowHarness::passAndNext() {
    solveLevel();
    tapElement("UI/btnNext");
}

engine::SceneObject& FlowHarness::listButton(int orderIndex) {
    auto* list = at("UI/ScenariosList/List").getComponent<UIScenariosList>();
    engine::SceneObject* item = nullptr;
    if (list && orderIndex < static_cast<int>(list->scenarioListItems.size()))
        item = list->scenarioListItems[static_cast<size_t>(orderIndex)].get();
    if (!item) ADD_FAILURE() << "no list button at order index " << orderIndex;
    // After a failure the list object stands in, so the caller still gets a valid reference and
    // the test can run on to its end.
    return item ? *item : at("UI/ScenariosList/List");
}

// Two overlapping voices of one clip count as 2; voices in another state or without a clip are
// skipped.
int FlowHarness::playing(const std::string& clip) {
    std::vector<engine::VoiceInfo> voices;
    engine().audio().mixer().snapshot(voices);
    int count = 0;
    for (const auto& v : voices)
        if (v.clip && v.clip->name() == clip && v.state == engine::VoiceState::Playing) ++count;
    return count;
}

bool FlowHarness::runUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // first 201 frames run at full speed; the other 799 sleep 5 ms each, about 4 s, which gives
    // work that depends on wall time a chance to finish. A last check follows the final frame.
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        frames(1);
        if (i > 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace game::test
