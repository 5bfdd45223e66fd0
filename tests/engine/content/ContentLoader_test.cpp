/*
 * Feeds JSON text to a ContentLoader and checks either the live objects it builds or the exact
 * error it gives. The text is parsed first, then instantiated into the fixture's scene, with
 * components looked up by name in a registry that must be filled beforehand. The success cases
 * compare fields and resolved references; the failure cases also check that nothing half-built
 * stays in the scene or wakes.
 */
#include "ContentTestTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using engine::test::Holder;
using engine::test::Target;

namespace {

// Each test gets its own scene and loader, so parts added to one loader do not reach another test.
// The component registry, in contrast, is shared by the whole process.
class Loader : public ::testing::Test {
protected:
    void SetUp() override { engine::test::registerContentTestTypes(); }

    LoadResult load(const std::string& text) {
        std::string error;
        const std::optional<nlohmann::json> j = parseJson(text, error);
        // An ASSERT cannot be used in a function that returns a value. Text that does not parse is
        // therefore recorded as a failure, and the loader is still called, with a null JSON value.
        EXPECT_TRUE(j) << error;
        return loader.instantiate(j.value_or(nlohmann::json()), "templates/Test.json", scene);
    }

    Scene scene;
    ContentLoader loader;
};

}  // namespace

TEST_F(Loader, BuildsTheTreeFillsFieldsAndResolvesReferencesBeforeAwake) {
    LoadResult r = load(R"({
        // comments are allowed
        "name": "level", "tag": "root",
        "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
        "components": [{"type": "Holder", "flag": true, "count": 3, "speed": 2, "label": "hi",
                        "offset": [1, 2, 3], "tint": "#ff000080", "order": [3, 1], "texts": {"1": "one", "54": "x"},
                        "other": "@bowl/sausage", "target": "@bowl", "items": ["@bowl", null, "@"]}],
        "children": [{"name": "bowl", "components": [{"type": "Target"}],
                      "children": [{"name": "sausage", "active": false}]}]
    })");
    ASSERT_TRUE(r.ok()) << r.error;
    SceneObject& root = *r.root;
    EXPECT_EQ(root.tag, "root");
    // Two numbers are enough for a position: z stays 0.
    EXPECT_TRUE(approx(root.transform().localPosition(), {1, 2, 0}));
    // A rotation given as one number is an angle in degrees about z.
    EXPECT_NEAR(root.transform().localEulerAngles().z, 90, 1e-3);
    // A scale given as one number applies to all three axes, so 2 becomes {2, 2, 2}.
    EXPECT_TRUE(approx(root.transform().localScale(), {2, 2, 2}));
    Holder* h = root.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->speed, 2.0f);
    EXPECT_EQ(h->label, "hi");
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->order, (std::vector<int>{3, 1}));
    // JSON keys are texts, so "54" has to be turned into the integer key 54 of the map.
    EXPECT_EQ(h->texts.at(54), "x");
    EXPECT_EQ(h->other.get(), root.find("bowl/sausage"));
    // The field's type decides what a reference yields: "@bowl" gives the object itself to a
    // Ref<SceneObject>, but its Target component to a Ref<Target>.
    EXPECT_EQ(h->target.get(), root.find("bowl")->getComponent<Target>());
    ASSERT_EQ(h->items.size(), 3u);
    EXPECT_FALSE(h->items[1]) << "a null entry keeps its index";
    // A bare "@" means the root of the template being built.
    EXPECT_EQ(h->items[2].get(), &root);
    EXPECT_TRUE(h->awoke);
    EXPECT_TRUE(h->targetSetAtAwake) << "references are resolved before awake";
    EXPECT_FALSE(root.find("bowl/sausage")->activeSelf());
}

TEST_F(Loader, InheritedFieldsAreFound) {
    LoadResult r = load(R"({"name": "x", "components": [{"type": "DerivedHolder", "count": 2, "extra": 5}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    auto* d = r.root->getComponent<engine::test::DerivedHolder>();
    // The count field is declared by Holder and reachable here only because DerivedHolder's
    // reflect names Holder as its base.
    EXPECT_EQ(d->count, 2);
    EXPECT_EQ(d->extra, 5);
}

TEST_F(Loader, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The location is a path of keys and array indexes from the top of the file, so a fault in the
    // first component of the first child reads /children/0/components/0/other. The whole message
    // is compared, wording included.
    const Case cases[] = {
        {R"({"name": "a", "colour": 1})", "templates/Test.json: /colour: unknown key 'colour'"},
        {R"({"components": [{"type": "Nope"}]})", "templates/Test.json: /components/0: unknown component 'Nope'"},
        {R"({"components": [{"type": "Holder", "cuont": 1}]})",
         "templates/Test.json: /components/0/cuont: unknown field 'cuont' of Holder"},
        {R"({"components": [{"type": "Holder", "count": 1.5}]})",
         "templates/Test.json: /components/0/count: expected a whole number"},
        {R"({"components": [{"type": "Holder", "label": 3}]})", "templates/Test.json: /components/0/label: expected a text"},
        {R"({"children": [{"name": "c", "components": [{"type": "Holder", "other": "@missing"}]}]})",
         "templates/Test.json: /children/0/components/0/other: reference '@missing' resolves to nothing"},
        {R"({"children": [{"name": "t"}], "components": [{"type": "Holder", "target": "@t"}]})",
         "templates/Test.json: /components/0/target: reference '@t' has no component that fits field 'target'"},
        {R"({"components": [{"type": "Holder", "offset": [1]}]})",
         "templates/Test.json: /components/0/offset: expected [x, y] or [x, y, z]"},
        {R"({"transform": {"position": [0, 0], "spin": 3}})",
         "templates/Test.json: /transform/spin: unknown key 'spin' (a transform has position, rotation, scale)"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message logged by an earlier case cannot satisfy the
        // check below.
        LogCapture logs;
        // The scene is shared by all the cases, so each one compares against the number of roots
        // it started with.
        size_t rootsBefore = scene.roots().size();
        LoadResult r = load(c.json);
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error, c.error) << c.json;
        EXPECT_TRUE(logs.contains(c.error));
        EXPECT_EQ(r.root, nullptr);
        // A failed instance is switched off at once and freed at the end of the frame.
        for (size_t i = rootsBefore; i < scene.roots().size(); ++i) EXPECT_FALSE(scene.roots()[i]->activeSelf());
        scene.flushDestroyed();
        EXPECT_EQ(scene.roots().size(), rootsBefore);
    }
}

// The root's Holder is valid and the fault sits in a child. A loader that woke objects as it built
// them would already have woken the root by the time the child's reference failed. There is no
// flush before the walk, so failed objects that still wait to be freed are checked too.
TEST_F(Loader, FailedInstanceNeverWakes) {
    LoadResult r = load(R"({"components": [{"type": "Holder"}], "children": [{"components": [{"type": "Holder", "other": "@x"}]}]})");
    EXPECT_FALSE(r.ok());
    scene.forEachObject([](SceneObject& o) {
        if (auto* h = o.getComponent<Holder>()) {
            EXPECT_FALSE(h->awoke);
        }
    });
}

// In a scene file the first name of a reference is one of the top-level objects, so Manager can
// reach into its sibling Canvas. The "#Target" suffix names the wanted component explicitly.
TEST_F(Loader, SceneReferencesResolveFromTheSceneRoot) {
    std::string error;
    const std::optional<nlohmann::json> j = parseJson(R"({"objects": [
        {"name": "Canvas", "children": [{"name": "btnBack", "components": [{"type": "Target"}]}]},
        {"name": "Manager", "components": [{"type": "Holder", "other": "@Canvas/btnBack", "target": "@Canvas/btnBack#Target"}]}
    ]})",
                                                      error);
    ASSERT_TRUE(j) << error;
    LoadResult r = loader.loadScene(*j, "scenes/main.json", scene);
    ASSERT_TRUE(r.ok()) << r.error;
    Holder* h = scene.find("Manager")->getComponent<Holder>();
    EXPECT_EQ(h->other.get(), scene.find("Canvas/btnBack"));
    EXPECT_TRUE(h->target);
}

TEST_F(Loader, PartsAreShorthandForComponents) {
    // The part must be added before the load, since an object key the loader does not know is an
    // error. With it, "holder": {...} on an object stands for a component of type Holder.
    loader.addPart("holder", "Holder");
    LoadResult r = load(R"({"name": "p", "holder": {"count": 4}})");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.root->getComponent<Holder>()->count, 4);
}
