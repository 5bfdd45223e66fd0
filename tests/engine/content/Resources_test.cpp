/*
 * Writes template files into a temporary folder and uses them through Resources, which finds them
 * by path, builds objects from them and can prepare them ahead. The tests follow a template
 * through its states: read from file, kept in memory, prepared, replaced by an edit, forgotten.
 * Others check that bad paths, broken JSON and unresolved references are refused with a message
 * naming the file. A preparation must be finished with finishPreparing before a test can rely on
 * isPrepared being true.
 */
#include "ContentTestTypes.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::registerContentTestTypes();
        // The process id and the test's name give each test a folder of its own, so tests running
        // side by side do not see each other's templates.
        root = fs::temp_directory_path() / ("tibble-res-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "templates/Scenarios");
        fs::create_directories(root / "templates/Prefabs");
    }
    // Each Resources is a local of its test body, so it is gone before its folder is deleted.
    void TearDown() override { fs::remove_all(root); }
    // An ofstream does not create folders, and a failed open goes unnoticed here. A test may
    // therefore write only into the folders that SetUp made.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    fs::path root;
    ContentLoader loader;
    Scene scene;
};

} // namespace

TEST_F(ResourcesTest, LoadsTemplatesByResourcePath) {
    write("templates/Scenarios/Scenario139.json",
          R"({"name": "Scenario139", "components": [{"type": "Target"}]})");
    Resources res(root.string(), loader);
    SceneObject* o = res.instantiate("Scenarios/Scenario139", scene);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "Scenario139");
    EXPECT_EQ(res.instantiate("Scenarios/Scenario999", scene), nullptr);
    // Names are listed as instantiate takes them, without the "templates/" folder and the ".json"
    // ending. The missing Scenario999 asked for above does not appear.
    EXPECT_EQ(res.allTemplates(), (std::vector<std::string>{"Scenarios/Scenario139"}));
}

TEST_F(ResourcesTest, NestedTemplatesResolveTheirOwnReferences) {
    write("templates/Prefabs/Tip.json",
          R"({"name": "tip", "components": [{"type": "Holder", "other": "@bubble"}],
                                           "children": [{"name": "bubble"}]})");
    write("templates/Scenarios/Scenario1.json",
          R"({"name": "level", "children": [{"template": "Prefabs/Tip", "name": "tips"}],
                                                   "components": [{"type": "Holder", "other": "@tips/bubble"}]})");
    Resources res(root.string(), loader);
    LoadResult r = res.instantiateChecked("Scenarios/Scenario1", scene);
    ASSERT_TRUE(r.ok()) << r.error;
    SceneObject* tips = r.root->find("tips");
    ASSERT_NE(tips, nullptr);
    // Inside Tip.json "@bubble" starts at the tip's own root, even though the tip is now a child
    // and renamed. The outer template reaches the same object by the new name, as "@tips/bubble".
    EXPECT_EQ(tips->getComponent<engine::test::Holder>()->other.get(), tips->find("bubble"));
    EXPECT_EQ(r.root->getComponent<engine::test::Holder>()->other.get(), tips->find("bubble"));
}

TEST_F(ResourcesTest, BrokenJsonAndUnsafePathsAreRefused) {
    write("templates/Scenarios/Scenario2.json", R"({"name": )");
    Resources res(root.string(), loader);
    LogCapture logs;
    EXPECT_EQ(res.load("Scenarios/Scenario2"), nullptr);
    EXPECT_TRUE(logs.contains("CONTENT: templates/Scenarios/Scenario2.json: not valid JSON"));
    EXPECT_EQ(res.load("../../etc/passwd"), nullptr);
    EXPECT_EQ(res.load("/etc/passwd"), nullptr);
    // The path goes one folder down and two up, so it ends outside the root even though it starts
    // with a normal name.
    EXPECT_FALSE(res.readText("art/../../x").has_value());
}

TEST(ContentPaths, OnlyRelativePathsThatStayInsideAreSafe) {
    // What counts is each whole segment between slashes: "." and ".." are refused wherever they
    // stand, while "..a", "b..." and "..." are ordinary names. Empty segments are accepted, but an
    // empty path or a leading slash is not. The last case gives its length explicitly, because
    // without it the text would end at the zero byte and become the acceptable path "a".
    const std::pair<std::string, bool> cases[] = {
        {"Scenarios/Scenario1", true},
        {"art/cat.json", true},
        {"a//b", true},
        {"a/b/", true},
        {"..a/b...", true},
        {"a/.../b", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../x", false},
        {"a/../b", false},
        {"a/..", false},
        {".", false},
        {"./a", false},
        {"a/./b", false},
        {"a/.", false},
        {"a\\..\\b", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [path, safe] : cases)
        EXPECT_EQ(isSafeContentPath(path), safe) << path;
}

TEST_F(ResourcesTest, CheckAllContentReportsTheFirstError) {
    write("templates/Scenarios/Scenario1.json", R"({"name": "ok"})");
    write("templates/Scenarios/Scenario7.json",
          R"({"components": [{"type": "Holder", "target": "@nowhere"}]})");
    // Scenario1 is sound, so the check has to go past it to find the fault in Scenario7. The
    // returned text has no "CONTENT:" prefix, unlike the logged one.
    Resources res(root.string(), loader);
    EXPECT_EQ(
        checkAllContent(res, {}),
        "templates/Scenarios/Scenario7.json: /components/0/target: reference '@nowhere' resolves to nothing");
}

TEST_F(ResourcesTest, AnEditedTemplateTakesEffectOverItsPreparedForm) {
    write("templates/Prefabs/Tip.json", R"({"name": "tip", "components": [{"type": "Holder", "count": 1}]})");
    write("templates/Scenarios/Scenario1.json",
          R"({"name": "level", "components": [{"type": "Holder", "count": 1}],
                                                   "children": [{"template": "Prefabs/Tip"}]})");
    Resources res(root.string(), loader);
    // Builds the level afresh and returns its own count first, then that of the included tip, so
    // each step below shows which version of each template was used.
    const auto counts = [&] {
        SceneObject* level = res.instantiate("Scenarios/Scenario1", scene);
        EXPECT_NE(level, nullptr);
        // The EXPECT above does not stop the lambda, so this guards the dereference; {0, 0}
        // matches none of the expected pairs.
        if (!level) return std::pair{0, 0};
        return std::pair{level->getComponent<engine::test::Holder>()->count,
                         level->find("tip")->getComponent<engine::test::Holder>()->count};
    };
    const auto edited = [](int count) {
        return nlohmann::json::parse(R"({"name": "level", "components": [{"type": "Holder", "count": )" +
                                     std::to_string(count) +
                                     R"(}], "children": [{"template": "Prefabs/Tip"}]})");
    };

    res.prepareAhead({"Scenarios/Scenario1"});
    // Waits for the preparation started above; without this the next check could come too early.
    res.finishPreparing();
    EXPECT_TRUE(res.isPrepared("Scenarios/Scenario1"));
    EXPECT_EQ(counts(), std::pair(1, 1));

    // An edit of a template it includes drops the prepared form too.
    res.replace("Prefabs/Tip",
                nlohmann::json::parse(R"({"name": "tip", "components": [{"type": "Holder", "count": 2}]})"));
    EXPECT_FALSE(res.isPrepared("Scenarios/Scenario1"));
    // The level still comes from its file with 1, while the tip now comes from the edit with 2.
    EXPECT_EQ(counts(), std::pair(1, 2));

    // A preparation under way when the edit comes is not taken.
    res.forgetAll();
    res.prepareAhead({"Scenarios/Scenario1"});
    // The edit follows without a finishPreparing in between, so the preparation may or may not be
    // done by now. The result must be the edited 3 in either case.
    res.replace("Scenarios/Scenario1", edited(3));
    EXPECT_EQ(counts(), std::pair(3, 2));

    // Prepared ahead after the edits, from the edited versions, not the files.
    res.forgetAll();
    res.prepareAhead({"Scenarios/Scenario1"});
    res.finishPreparing();
    EXPECT_TRUE(res.isPrepared("Scenarios/Scenario1"));
    // The files still say 1 for both templates, so this also shows that forgetAll keeps edits made
    // through replace.
    EXPECT_EQ(counts(), std::pair(3, 2));
}

TEST_F(ResourcesTest, ForgettingReadsChangedFilesAgain) {
    write("templates/Scenarios/Scenario2.json", R"({"components": [{"type": "Holder", "count": 1}]})");
    Resources res(root.string(), loader);
    EXPECT_EQ(res.instantiate("Scenarios/Scenario2", scene)->getComponent<engine::test::Holder>()->count, 1);
    write("templates/Scenarios/Scenario2.json", R"({"components": [{"type": "Holder", "count": 9}]})");
    // The file already says 9, but the version read first is kept in memory and goes on being used
    // until forgetAll.
    EXPECT_EQ(res.instantiate("Scenarios/Scenario2", scene)->getComponent<engine::test::Holder>()->count, 1);
    res.forgetAll();
    EXPECT_EQ(res.instantiate("Scenarios/Scenario2", scene)->getComponent<engine::test::Holder>()->count, 9);
}

TEST_F(ResourcesTest, ATemplateThatFailsAheadFailsAtItsUseWithTheReason) {
    write("templates/Scenarios/Scenario3.json", R"({"name": )");
    write("templates/Scenarios/Scenario4.json",
          R"({"components": [{"type": "Holder", "other": "@nowhere"}]})");
    Resources res(root.string(), loader);
    // The three names fail for different reasons: text that is not JSON, a reference to nothing,
    // and a path that leaves the folder. None of them may disturb the preparing itself.
    res.prepareAhead({"Scenarios/Scenario3", "Scenarios/Scenario4", "../outside"});
    res.finishPreparing();
    EXPECT_FALSE(res.isPrepared("Scenarios/Scenario3"));
    // Created only after the preparation has finished, so the message looked for below must come
    // from the use of the template and not from the earlier attempt.
    LogCapture logs;
    EXPECT_EQ(res.instantiate("Scenarios/Scenario3", scene), nullptr);
    EXPECT_TRUE(logs.contains("CONTENT: templates/Scenarios/Scenario3.json: not valid JSON"));
    const LoadResult r = res.instantiateChecked("Scenarios/Scenario4", scene);
    EXPECT_EQ(
        r.error,
        "templates/Scenarios/Scenario4.json: /components/0/other: reference '@nowhere' resolves to nothing");
    EXPECT_FALSE(res.isPrepared("../outside"));
}
