// The live reload: an edited template replaces the running level, the camera stays where it was, and
// a broken edit leaves the last good level running with the error in the log and on screen.

#include "app/authoring/LevelReload.h"
#include "engine/core/Camera.h"
#include "engine/core/JsonText.h"
#include "game/core/GameManager.h"
#include "game/levels/framework/ScenarioMain.h"
#include "tests/game/support/GameHarness.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace app::test {
namespace {

constexpr const char* kLevel = "Scenarios/Scenario1";

// Returns the whole file as text. A file that cannot be opened gives an empty string, which is
// left to the parse check in SetUp.
std::string contentFile(const std::string& relative) {
    std::ifstream in(std::string(TIBBLE_CONTENT_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts the main scene, opens level 1 and points a LevelReload at a temporary copy of that
// level's template. The tests overwrite the copy and call reload() themselves, so the content file
// stays as it is.
class LevelReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.store().setInt("RateUsShown", 1);
        const engine::LoadResult scene = h.loadScene("scenes/main.json");
        ASSERT_TRUE(scene.ok()) << scene.error;
        // The manager is fetched only after a frame, when the loaded scene has had a chance to
        // start.
        h.frames(1);
        manager = game::GameManager::instance;
        ASSERT_NE(manager, nullptr);
        manager->LoadScenario(1, 0);
        h.frames(2);
        std::string error;
        auto parsed = engine::parseJson(contentFile("templates/Scenarios/Scenario1.json"), error);
        ASSERT_TRUE(parsed) << error;
        original = *parsed;
        // Written before the LevelReload is made, so that the file exists and holds the version
        // now running.
        write(original.dump(2));
        reload = std::make_unique<LevelReload>(h.engine(), kLevel, file);
    }
    void TearDown() override {
        // The reloader goes before the file it was given.
        reload.reset();
        std::filesystem::remove(file);
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // reload() reads it. Opening it also drops the previous content.
    void write(const std::string& text) { std::ofstream(file) << text; }
    // The template with one more child, a marker the test can find in the scene.
    nlohmann::json withMarker(const std::string& name) {
        // Copies the original each time, so markers do not pile up: the template with "mended" no
        // longer has "firstEdit".
        nlohmann::json edited = original;
        edited["children"].push_back({{"name", name}, {"transform", {{"position", {1, 2, 0}}}}});
        return edited;
    }
    // Asks the manager each time, because a reload puts another object in place of the old one.
    [[nodiscard]] engine::SceneObject* running() const { return manager->currentScenario.get(); }
    [[nodiscard]] bool hasChild(const std::string& name) const {
        engine::SceneObject* level = running();
        return level && level->find(name);
    }

    game::test::GameHarness h;
    game::GameManager* manager = nullptr;
    nlohmann::json original;
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tibble-reload-" + std::to_string(::getpid()) + ".json");
    std::unique_ptr<LevelReload> reload;
};

TEST_F(LevelReloadTest, AnEditedTemplateReplacesTheRunningLevelAndKeepsTheCamera) {
    engine::SceneObject* before = running();
    engine::Camera* camera = h.scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    // Moved by hand after the level has opened, so a reload that reset the camera would fail the
    // checks below.
    camera->transform().setPosition({1.5f, -0.5f, -10});
    camera->orthographicSize = 6;

    write(withMarker("reloadMarker").dump(2));
    ASSERT_TRUE(reload->reload());
    h.frames(2);

    // The old pointer is only compared, not followed, since its object is expected to be gone.
    EXPECT_NE(running(), before);
    EXPECT_TRUE(hasChild("reloadMarker"));
    // Counts the level roots in the whole scene; 2 would mean that the old level still runs beside
    // the new one.
    int levels = 0;
    h.scene().forEachObject(
        [&](engine::SceneObject& o) { levels += o.getComponent<game::ScenarioMain>() ? 1 : 0; });
    EXPECT_EQ(levels, 1) << "the old level is gone";
    EXPECT_EQ(camera->transform().position(), (engine::Vec3{1.5f, -0.5f, -10}));
    EXPECT_EQ(camera->orthographicSize, 6);
    EXPECT_TRUE(h.log().contains("RELOAD: Scenarios/Scenario1 reloaded from"));
    EXPECT_TRUE(h.log().contains("RELOAD:   + reloadMarker"));
    EXPECT_TRUE(reload->shownError().empty());
}

// A template text that must be refused, with a piece of the error that has to turn up both in the
// log and in shownError().
struct BrokenEdit {
    const char* name;
    const char* text;
    const char* logged; // part of the loader's error in the log
};

void PrintTo(const BrokenEdit& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class BrokenEdits : public LevelReloadTest, public ::testing::WithParamInterface<BrokenEdit> {};

TEST_P(BrokenEdits, LeaveTheLastGoodLevelRunning) {
    // A good edit comes first, so that the version to keep is a reloaded one and the "firstEdit"
    // marker can tell it from the level as first opened.
    write(withMarker("firstEdit").dump(2));
    ASSERT_TRUE(reload->reload());
    h.frames(1);
    engine::SceneObject* good = running();

    write(GetParam().text);
    EXPECT_FALSE(reload->reload());
    // Leaves time for a delayed swap or removal to show before the level is checked.
    h.frames(30);

    EXPECT_EQ(running(), good);
    EXPECT_TRUE(good->activeInHierarchy());
    EXPECT_TRUE(hasChild("firstEdit"));
    EXPECT_TRUE(h.log().contains(GetParam().logged));
    EXPECT_TRUE(h.log().contains("(the last good version keeps running)"));
    EXPECT_NE(reload->shownError().find(GetParam().logged), std::string::npos) << reload->shownError();

    // Mended, it loads again and the error leaves the screen.
    write(withMarker("mended").dump(2));
    EXPECT_TRUE(reload->reload());
    h.frames(1);
    EXPECT_TRUE(hasChild("mended"));
    EXPECT_TRUE(reload->shownError().empty());
}

// The cases fail at different depths: text that is not JSON, valid JSON naming an unknown
// component, and a known component whose reference leads nowhere.
INSTANTIATE_TEST_SUITE_P(
    Edits, BrokenEdits,
    ::testing::Values(
        BrokenEdit{"HalfWritten", R"({"name": "Scenario1", "children": [)", "not valid JSON"},
        BrokenEdit{"UnknownComponent", R"({"name": "Scenario1", "components": [{"type": "NoSuchThing"}]})",
                   "NoSuchThing"},
        BrokenEdit{"DanglingReference",
                   R"({"name": "Scenario1", "components": [{"type": "Scenario1", "tips": "@nothing"}]})",
                   "@nothing"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LevelReloadTest, TheReloadedVersionIsWhatTheLevelListOpensNext) {
    write(withMarker("kept").dump(2));
    ASSERT_TRUE(reload->reload());
    // Opens the level the ordinary way, without the reloader. The content file has no "kept"
    // marker, so finding it shows that the reload also changed what later openings use.
    manager->LoadScenario(1, 0);
    h.frames(1);
    EXPECT_TRUE(hasChild("kept"));
}

// The build tree's content directory leads to the file in the source tree, while any other
// directory, such as /elsewhere/content here, is used as given. Paths are normalised so that only
// the place counts, not the spelling.
TEST(TemplateSourceFile, InABuildTreeIsTheSourceTreesFile) {
    const auto found = templateSourceFile(TIBBLE_CONTENT_DIR, kLevel);
    EXPECT_EQ(found.lexically_normal(),
              (std::filesystem::path(TIBBLE_SOURCE_DIR) / "content/templates/Scenarios/Scenario1.json")
                  .lexically_normal());
    EXPECT_EQ(templateSourceFile("/elsewhere/content", kLevel),
              std::filesystem::path("/elsewhere/content/templates/Scenarios/Scenario1.json"));
}

} // namespace
} // namespace app::test
