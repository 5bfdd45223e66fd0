#include "ContentTestTypes.h"

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::registerContentTestTypes();
        root = fs::temp_directory_path() / ("tibble-res-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "templates/Scenarios");
        fs::create_directories(root / "templates/Prefabs");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    fs::path root;
    ContentLoader loader;
    Scene scene;
};

}  // namespace

TEST_F(ResourcesTest, LoadsTemplatesByResourcePath) {
    write("templates/Scenarios/Scenario139.json", R"({"name": "Scenario139", "components": [{"type": "Target"}]})");
    Resources res(root.string(), loader);
    SceneObject* o = res.instantiate("Scenarios/Scenario139", scene);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "Scenario139");
    EXPECT_EQ(res.instantiate("Scenarios/Scenario999", scene), nullptr);
    EXPECT_EQ(res.allTemplates(), (std::vector<std::string>{"Scenarios/Scenario139"}));
}

TEST_F(ResourcesTest, NestedTemplatesResolveTheirOwnReferences) {
    write("templates/Prefabs/Tip.json", R"({"name": "tip", "components": [{"type": "Holder", "other": "@bubble"}],
                                           "children": [{"name": "bubble"}]})");
    write("templates/Scenarios/Scenario1.json", R"({"name": "level", "children": [{"template": "Prefabs/Tip", "name": "tips"}],
                                                   "components": [{"type": "Holder", "other": "@tips/bubble"}]})");
    Resources res(root.string(), loader);
    LoadResult r = res.instantiateChecked("Scenarios/Scenario1", scene);
    ASSERT_TRUE(r.ok()) << r.error;
    SceneObject* tips = r.root->find("tips");
    ASSERT_NE(tips, nullptr);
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
    EXPECT_FALSE(res.readText("art/../../x").has_value());
}

TEST_F(ResourcesTest, CheckAllContentReportsTheFirstError) {
    write("templates/Scenarios/Scenario1.json", R"({"name": "ok"})");
    write("templates/Scenarios/Scenario7.json", R"({"components": [{"type": "Holder", "target": "@nowhere"}]})");
    Resources res(root.string(), loader);
    EXPECT_EQ(checkAllContent(res, {}),
              "templates/Scenarios/Scenario7.json: /components/0/target: reference '@nowhere' resolves to nothing");
}
