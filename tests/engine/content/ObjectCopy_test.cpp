// Copies of live objects through reflection: every authored field, whatever its type (a type the
// loader reads through a converter too), references inside the copied tree pointed at the copies,
// references outside left alone, and the copy woken like a fresh template.

#include "ContentTestTypes.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/JsonText.h"
#include "engine/content/ObjectCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using engine::test::Holder;
using engine::test::Target;

namespace {

// A field of a type of its own, read through a converter.
enum class Mood { Calm, Cross };

// The loader can fill this field only through the Mood converter that the fixture adds.
struct Moody : Component {
    Mood mood = Mood::Calm;
    static void reflect(Reflect<Moody>& r) { r.field("mood", &Moody::mood); }
};

// The tests copy Item. That makes inner a reference target inside the copied tree and Outside, its
// sibling, one beyond it. Both kinds occur in single fields and in the items list, next to a null
// entry.
constexpr const char* kTree = R"({
  "name": "Root",
  "children": [
    {"name": "Outside", "components": [{"type": "Target"}]},
    {"name": "Item", "tag": "mainAim", "transform": {"position": [1, 2, 3], "scale": [2, 3]},
     "components": [
       {"type": "Holder", "flag": true, "count": 7, "speed": 2.5, "label": "milk", "offset": [1, 2, 3],
        "tint": "#ff4080ff", "order": [3, 1], "texts": {"4": "four"},
        "other": "@Item/inner", "target": "@Item/inner#Target", "items": ["@Item/inner", null, "@Outside"]},
       {"type": "DerivedHolder", "enabled": false, "extra": 9, "other": "@Outside", "target": "@Outside#Target"},
       {"type": "Moody", "mood": "cross"}
     ],
     "children": [{"name": "inner", "active": false, "components": [{"type": "Target"}]}]}
  ]
})";

class ObjectCopy : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::registerContentTestTypes();
        ComponentRegistry::global().add<Moody>("Moody");
        // The converter must be added before the tree is built, because "mood": "cross" is read
        // during that build. It returns an error text, or an empty one on success. Comparing the
        // JSON value with a text is simply false for another kind of value, so a number ends in
        // the error branch too.
        loader.addConverter<Mood>([](const nlohmann::json& v, Mood& out) -> std::string {
            if (v == "cross") out = Mood::Cross;
            else if (v == "calm") out = Mood::Calm;
            else return "not a mood";
            return "";
        });
        std::string error;
        const std::optional<nlohmann::json> j = parseJson(kTree, error);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use root
        // without checking it for null.
        ASSERT_TRUE(j) << error;
        LoadResult built = loader.instantiate(*j, "templates/Copy.json", scene);
        ASSERT_TRUE(built.ok()) << built.error;
        root = built.root;
    }

    Scene scene;
    ContentLoader loader;
    SceneObject* root = nullptr;
};

TEST_F(ObjectCopy, CopiesEveryFieldAndPointsInnerReferencesAtTheCopy) {
    SceneObject& original = *root->find("Item");
    // The copy goes under the same parent as the original, which then has two children named
    // "Item". From here on the test uses the two references and does not look either object up by
    // name.
    SceneObject& copy = copyObject(original, root);

    EXPECT_EQ(copy.parent(), root);
    EXPECT_EQ(copy.name, "Item");
    EXPECT_EQ(copy.tag, "mainAim");
    EXPECT_EQ(copy.transform().localPosition(), original.transform().localPosition());
    EXPECT_EQ(copy.transform().localScale(), original.transform().localScale());
    // Looked up from the copy, so the pointer comparisons below tell the copy's inner object from
    // the original's. A reference copied unchanged would still point into the original and fail
    // them.
    SceneObject* inner = copy.find("inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->activeSelf());

    const auto* holder = copy.getComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->count, 7);
    EXPECT_FLOAT_EQ(holder->speed, 2.5f);
    EXPECT_EQ(holder->label, "milk");
    EXPECT_EQ(holder->offset, (Vec3{1, 2, 3}));
    // The green digits 40 in "#ff4080ff" are 64 in decimal.
    EXPECT_NEAR(holder->tint.g, 64.0f / 255.0f, 1e-3f);
    EXPECT_EQ(holder->order, (std::vector<int>{3, 1}));
    EXPECT_EQ(holder->texts.at(4), "four");
    EXPECT_EQ(holder->other.get(), inner);
    EXPECT_EQ(holder->target.get(), inner->getComponent<Target>());
    ASSERT_EQ(holder->items.size(), 3u);
    EXPECT_EQ(holder->items[0].get(), inner);
    EXPECT_EQ(holder->items[1].get(), nullptr);
    EXPECT_EQ(holder->items[2].get(), root->find("Outside")) << "a reference outside the copied tree stays";
    EXPECT_TRUE(holder->awoke);
    EXPECT_TRUE(holder->targetSetAtAwake) << "references are in place before the copy wakes";

    EXPECT_EQ(copy.getComponent<Moody>()->mood, Mood::Cross) << "a converter-read type copies too";
}

TEST_F(ObjectCopy, InheritedFieldsAndTheEnabledFlagCopy) {
    // A null parent makes the copy a root of its own, outside the tree that holds Outside.
    // References to Outside must survive that too.
    SceneObject& copy = copyObject(*root->find("Item"), nullptr);
    const test::DerivedHolder* derived = nullptr;
    // Item has two components that are Holders, the plain one and the derived one; the cast picks
    // out the derived one.
    for (const auto& c : copy.components())
        if (auto* d = dynamic_cast<const test::DerivedHolder*>(c.get())) derived = d;
    ASSERT_NE(derived, nullptr);
    // The enabled flag is not among the fields that Holder or DerivedHolder reflect, so copying
    // the reflected fields alone would leave it behind.
    EXPECT_FALSE(derived->enabled());
    EXPECT_EQ(derived->extra, 9);
    // This field and target belong to the Holder base, while extra is DerivedHolder's own, so both
    // levels of the reflection are covered.
    EXPECT_EQ(derived->other.get(), root->find("Outside"));
    EXPECT_EQ(derived->target.get(), root->find("Outside")->getComponent<Target>());
    EXPECT_EQ(copy.parent(), nullptr);
}

}  // namespace
