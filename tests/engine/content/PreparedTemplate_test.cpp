// A template prepared ahead builds exactly what its JSON builds: the same tree and values, the same
// first fault, whether it was prepared on the main thread or on a worker; and a worker never runs
// the game's converters.

#include "ContentTestTypes.h"
#include "SameTree.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

using namespace engine;

namespace {

// A field type the loader reads only through a converter of its owner's.
struct Temper {
    std::string name;
    bool operator==(const Temper&) const = default;
};

// Holds the one field that cannot be read without running a converter, which makes it the probe
// for where converters run.
struct Tempered : Component {
    Temper mood;
    static void reflect(Reflect<Tempered>& r) { r.field("mood", &Tempered::mood); }
};

// The nested map plays the part of the template folder: both the loader's own source and the one
// handed to the worker look templates up in it. Each converter call leaves its thread id in
// converterThreads, so a test can tell how often and on which thread conversion took place.
class Prepared : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::registerContentTestTypes();
        // SetUp runs before every test, but the type is added to the global registry only once per
        // process.
        static bool registered = [] {
            ComponentRegistry::global().add<Tempered>("Tempered");
            return true;
        }();
        (void)registered;
        loader.addPart("holder", "Holder");
        loader.addConverter<Temper>([this](const nlohmann::json& v, Temper& out) -> std::string {
            // Noted before the value is looked at, so a call that ends in an error is counted as
            // well.
            converterThreads.push_back(std::this_thread::get_id());
            if (!v.is_string() || v.get<std::string>() == "grumpy") return "not a mood";
            out.name = v.get<std::string>();
            return {};
        });
        loader.setTemplateSource([this](const std::string& path, std::string& file) -> const nlohmann::json* {
            // The file name is filled in even when the template is not found. The pointer returned
            // below goes straight into the map, whose entries do not move when others are added.
            file = "templates/" + path + ".json";
            auto it = nested.find(path);
            return it == nested.end() ? nullptr : &it->second;
        });
    }

    static nlohmann::json parsed(const std::string& text) {
        std::string error;
        std::optional<nlohmann::json> j = parseJson(text, error);
        EXPECT_TRUE(j) << error;
        return j.value_or(nlohmann::json());
    }

    // Prepared on a thread of its own, as a worker prepares.
    PrepareResult prepareOnWorker(const nlohmann::json& entry) {
        ContentLoader::TemplateSource source = [this](const std::string& path, std::string& file) {
            file = "templates/" + path + ".json";
            auto it = nested.find(path);
            return it == nested.end() ? nullptr : &it->second;
        };
        // The async policy forces a separate thread; with the default policy the work could run on
        // the caller's. Waiting in get() keeps entry and source, both captured by reference, alive
        // until the work is done, and means that nested is not touched by two threads at once.
        return std::async(
                   std::launch::async,
                   [&] {
                       return loader.prepare(entry, "templates/Test.json", {/*mainThread=*/false, &source});
                   })
            .get();
    }

    ContentLoader loader;
    std::map<std::string, nlohmann::json> nested;
    std::vector<std::thread::id> converterThreads;
};

} // namespace

TEST_F(Prepared, BuildsWhatItsJsonBuildsFaultsIncluded) {
    nested["Prefabs/Tip"] = parsed(R"({"name": "tip", "active": false,
        "components": [{"type": "Holder", "other": "@bubble", "count": 7}], "children": [{"name": "bubble"}]})");
    // No expected results are written here, since the direct build supplies them. The first case
    // has two children named "bowl" and two named "sausage", so both ways must settle on the same
    // one for a path. Some fault cases hold two faults, and the one written first must win: the
    // "grumpy" mood comes before "@missing", although a worker leaves the mood for the build.
    const char* const cases[] = {
        // every kind of value, references into the tree, a null list item, a part, a disabled component
        R"({"name": "level", "tag": "root", "transform": {"position": [1, 2], "rotation": 33.3, "scale": [2, 3]},
            "holder": {"flag": true, "label": "part", "enabled": false},
            "components": [{"type": "DerivedHolder", "count": 3, "speed": 2, "offset": [1, 2, 3], "tint": "#ff000080",
                            "order": [3, 1], "texts": {"1": "one"}, "other": "@bowl/sausage", "target": "@bowl",
                            "items": ["@bowl", null, "@"], "extra": 5},
                           {"type": "Tempered", "mood": "sunny"}],
            "children": [{"name": "bowl", "components": [{"type": "Target"}],
                          "children": [{"name": "sausage", "active": false}, {"name": "sausage"}]},
                         {"name": "bowl", "transform": {"rotation": [10, 20, 30], "scale": 0.5}}]})",
        // a nested template, renamed and switched back on, with its own references and one of ours into it
        R"({"name": "level", "children": [{"template": "Prefabs/Tip", "name": "tips", "active": true,
                                           "children": [{"name": "extra"}]}],
            "components": [{"type": "Holder", "other": "@tips/bubble", "target": "@tips/extra#Target"}]})",
        // faults the reading finds
        R"({"name": "a", "colour": 1})",
        R"({"components": [{"type": "Holder", "count": 1.5}]})",
        R"({"children": [{"template": "Prefabs/None"}]})",
        // faults only the build can find, in the order they are written
        R"({"components": [{"type": "Tempered", "mood": "grumpy"}, {"type": "Holder", "other": "@missing"}]})",
        R"({"components": [{"type": "Holder", "target": "@t", "other": "@missing"}], "children": [{"name": "t"}]})",
        R"({"components": [{"type": "Holder", "target": "@#Nope"}]})",
        R"({"components": [{"type": "Holder", "other": "@#Target"}]})",
        R"({"components": [{"type": "Holder", "other": "@/Canvas"}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const nlohmann::json entry = parsed(text);
        // Separate scenes keep the directly built tree apart from the ones built from the prepared
        // form.
        Scene fromJson, fromPrepared;
        const LoadResult expected =
            loader.instantiate(entry, "templates/Test.json", fromJson, nullptr, false);
        for (const bool onWorker : {false, true}) {
            SCOPED_TRACE(onWorker ? "prepared on a worker" : "prepared on the main thread");
            PrepareResult prepared =
                onWorker ? prepareOnWorker(entry) : loader.prepare(entry, "templates/Test.json");
            // A fault may show at preparation or only at the build, and both are accepted as long
            // as the text is the direct build's. After a failed preparation there is no prepared
            // form to build from, hence the continue.
            if (!prepared.ok()) {
                EXPECT_EQ(prepared.error, expected.error);
                continue;
            }
            // Twice from one prepared form: it is read-only, and each instance references its own objects.
            for (int round = 0; round < 2; ++round) {
                const LoadResult built = loader.instantiate(*prepared.prepared, fromPrepared, nullptr, false);
                // An ASSERT, because the comparison below dereferences both roots and needs both
                // builds to have succeeded.
                ASSERT_EQ(built.error, expected.error);
                if (expected.ok()) {
                    EXPECT_EQ(engine::test::treeDifference(*expected.root, *built.root), "");
                }
            }
        }
    }
}

TEST_F(Prepared, AWorkerLeavesConvertersToTheBuildOnTheMainThread) {
    const nlohmann::json entry = parsed(R"({"components": [{"type": "Tempered", "mood": "sunny"}]})");
    PrepareResult prepared = prepareOnWorker(entry);
    ASSERT_TRUE(prepared.ok()) << prepared.error;
    // The preparation succeeded without a converter call, so the mood has been left for the build
    // below.
    EXPECT_TRUE(converterThreads.empty());
    Scene scene;
    const LoadResult built = loader.instantiate(*prepared.prepared, scene);
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_EQ(built.root->getComponent<Tempered>()->mood.name, "sunny");
    // Comparing with a list of one checks two things: the converter ran exactly once, and it ran
    // on this thread.
    EXPECT_EQ(converterThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(Prepared, ATemplateThatIncludesItselfIsAFaultNotAnEndlessRead) {
    // The template names itself as its own child, so reading it would never reach an end without a
    // limit on depth. The error is placed in the nested template's file, not in Test.json where
    // the reading began.
    nested["Prefabs/Loop"] = parsed(R"({"name": "loop", "children": [{"template": "Prefabs/Loop"}]})");
    Scene scene;
    LogCapture logs;
    const LoadResult r =
        loader.instantiate(parsed(R"({"template": "Prefabs/Loop"})"), "templates/Test.json", scene);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(
        r.error.find("templates/Prefabs/Loop.json: /children/0/template: templates nested more than 16 deep"),
        std::string::npos)
        << r.error;
    // There is no flushDestroyed before this, so the scene must be empty at once and not just at
    // the end of the frame.
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(Prepared, AFailedBuildUnderAParentLeavesNothingThere) {
    Scene scene;
    SceneObject& holder = scene.createObject("holder");
    LogCapture logs;
    const LoadResult r =
        loader.instantiate(parsed(R"({"name": "x", "components": [{"type": "Holder", "other": "@no"}]})"),
                           "templates/Test.json", scene, &holder);
    EXPECT_FALSE(r.ok());
    // Objects of a failed build are freed only at the flush, so the child count is read after it.
    scene.flushDestroyed();
    EXPECT_EQ(holder.childCount(), 0u);
}
