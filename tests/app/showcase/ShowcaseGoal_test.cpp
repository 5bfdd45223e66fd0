// The showcase's box and goal: a finger drags the box onto the goal through the real input, hit test
// and trigger; every arrival is counted in the save and celebrated with the burst.

#include "app/showcase/ShowcaseComponents.h"

#include "engine/render/ParticleSystem.h"
#include "engine/services/MemoryStore.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ShowcaseGoal, EachArrivalOfTheBoxIsCountedAndCelebrated) {
    Harness h({TIBBLE_CONTENT_DIR});
    MemoryStore store;
    // Set before the scene loads, so that the goal counts into memory where the test can read it.
    h.scene().setSystem<KeyValueStore>(&store);
    // The types must be known before a scene that names them is loaded.
    showcase::registerShowcaseComponents();
    LoadResult scene = h.loadScene("scenes/showcase.json");
    ASSERT_TRUE(scene.ok()) << scene.error;
    const ParticleSystem& sparkles = *h.find("sparkles")->getComponent<ParticleSystem>();
    h.seconds(2.5f);  // the opening burst has faded
    // The burst has to be over first, or isPlaying() after an arrival would prove nothing.
    ASSERT_FALSE(sparkles.isPlaying());

    // The second round shows that the count goes on from 1 to 2 and that the goal works again
    // after the box has left.
    for (int arrival = 1; arrival <= 2; ++arrival) {
        SCOPED_TRACE(arrival);
        std::string error;
        ASSERT_TRUE(h.runScript("drag-name box goal 20\n", &error)) << error;
        EXPECT_EQ(store.getInt("showcase.goals"), arrival);
        EXPECT_TRUE(h.log().contains("SHOWCASE: box reached goal (" + std::to_string(arrival) + ")"));
        EXPECT_TRUE(sparkles.isPlaying()) << "the goal plays its burst";
        // Moving the box away makes the next arrival a new entry, and the wait lets the burst end
        // so that it cannot pass for the next one.
        ASSERT_TRUE(h.runScript("drag-by box -3 0 20\nwait-seconds 2.5\n", &error)) << error;  // out again
        EXPECT_FALSE(sparkles.isPlaying());
    }
}

// The goal accepts the name "box", so a crate dragged into the same kind of trigger must leave the
// count and the log untouched.
TEST(ShowcaseGoal, OtherObjectsDoNotCount) {
    Harness h({TIBBLE_CONTENT_DIR});
    MemoryStore store;
    h.scene().setSystem<KeyValueStore>(&store);
    showcase::registerShowcaseComponents();
    // This JSON brings no camera, and the scripted drag needs one for its pointer positions.
    h.addCamera();
    LoadResult result = h.instantiateJson(R"({"name": "root", "children": [
        {"name": "goal", "box": {"size": [2, 2], "isTrigger": true},
         "components": [{"type": "ShowcaseGoal", "acceptName": "box", "storeKey": "goals"}]},
        {"name": "crate", "transform": {"position": [-5, 0, 0]}, "box": {"size": [1, 1]},
         "components": [{"type": "ShowcaseDrag"}]}]})");
    ASSERT_TRUE(result.ok()) << result.error;
    std::string error;
    ASSERT_TRUE(h.runScript("drag-name crate goal 10\n", &error)) << error;
    EXPECT_EQ(store.getInt("goals"), 0);
    EXPECT_FALSE(h.log().contains("SHOWCASE:"));
    // Shows that the drag really took place, from x = -5 to 0; otherwise a crate that never moved
    // would pass the checks above.
    EXPECT_NEAR(h.find("root/crate")->transform().position().x, 0, 0.01f) << "the crate was dragged onto the goal";
}

}  // namespace
