/*
 * Checks which object lies under the pointer, from a touch in screen pixels to the collider that
 * wins. The fixture wires a scene, input, a physics world and a main camera together at a scale of
 * 100 pixels per world unit, so expected places can be worked out by hand. A test adds 2 x 2
 * targets and touches the screen. Where several targets cover the point, sorting order decides
 * first, then the nearer z, then the later place in the hierarchy.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerHit.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

namespace {

// The drawing order a renderer would report for an object.
struct SortingOrder : Component {
    int value = 0;
};

// A 1920 x 1080 screen showing 19.2 x 10.8 world units (100 pixels per unit) around the camera.
struct HitScene {
    Scene scene;
    Input input;
    PhysicsWorld physics{scene};
    Camera* camera = nullptr;

    explicit HitScene(Vec2 cameraAt = {}) {
        // The camera size below is half the visible height: 2 x 5.4 = 10.8 units on 1080 pixels,
        // which gives the 100 pixels per unit. Changing one of these numbers alone shifts the
        // expected points of the tests.
        scene.screen() = {1920, 1080};
        scene.setSystem(&input);
        SceneObject& cam = scene.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().setLocalPosition({cameraAt.x, cameraAt.y, -10});
        camera = &cam.addComponent<Camera>();
        camera->orthographicSize = 5.4f;
        // Physics knows nothing about drawing, so the order is supplied from outside. An object
        // without the component counts as 0.
        physics.setSortingKey([](const SceneObject& o) {
            auto* order = o.getComponent<SortingOrder>();
            return order ? order->value : 0;
        });
    }
    SceneObject& target(const std::string& name, Vec3 at, int sortingOrder = 0, SceneObject* parent = nullptr) {
        SceneObject& o = placed(scene, name, {at}, parent);
        addBox(o, {2, 2});
        o.addComponent<SortingOrder>().value = sortingOrder;
        return o;
    }
    // A finger put down at a screen point; the hit test runs on the frame that sees it.
    std::string touchAt(Vec2 screenPixels) {
        // The press becomes visible with beginFrame(), so the hit test has to come after that
        // call.
        input.pointerDown(0, screenPixels);
        input.beginFrame();
        SceneObject* hit = pointerHit(scene);
        // Lifts the finger and runs further frames before returning, so that the next touch in the
        // same test starts with a new press.
        input.pointerUp(0, screenPixels);
        input.beginFrame();
        input.beginFrame();
        return hit ? hit->name : "nothing";
    }
};

}  // namespace

TEST(PointerHit, ThePointerBecomesAWorldPointThroughTheMainCamera) {
    HitScene h({3, -2});
    h.target("centre", {3, -2, 0});
    h.target("right", {7, -2, 0});
    EXPECT_EQ(h.touchAt({960, 540}), "centre") << "the middle of the screen is where the camera is";
    // 400 pixels are 4 units, so the point is x = 3 + 4 = 7, the centre of "right". 200 pixels
    // give x = 5, in the gap between the boxes, which cover 2 to 4 and 6 to 8.
    EXPECT_EQ(h.touchAt({960 + 400, 540}), "right") << "4 units right of the camera";
    EXPECT_EQ(h.touchAt({960 + 200, 540}), "nothing") << "between the two";
    // The box reaches 1 unit up from its centre: 95 pixels are 0.95 and still inside, 105 are 1.05
    // and outside.
    EXPECT_EQ(h.touchAt({960, 540 + 95}), "centre") << "0.95 above the centre, y counts upward";
    EXPECT_EQ(h.touchAt({960, 540 + 105}), "nothing");
}

TEST(PointerHit, TheObjectDrawnOnTopWins) {
    struct Target {
        const char* name;
        float z;
        int sortingOrder;
    };
    struct Case {
        const char* what;
        std::vector<Target> targets;  // created in this order (later is later in hierarchy order)
        const char* expected;
    };
    const Case cases[] = {
        {"sorting order beats depth", {{"front", -5, 1}, {"sorted", 0, 2}}, "sorted"},
        {"sorting order beats hierarchy", {{"sorted", 0, 3}, {"later", 0, 0}}, "sorted"},
        {"nearer depth beats hierarchy", {{"near", -1, 0}, {"later", 0, 0}}, "near"},
        {"last in hierarchy order wins the tie", {{"first", 0, 0}, {"middle", 0, 0}, {"last", 0, 0}}, "last"},
        {"negative sorting orders count", {{"below", 0, -2}, {"default", 0, 0}}, "default"},
    };
    for (const Case& c : cases) {
        HitScene h;
        // The targets stand a little off the centre, yet their boxes still cover the touched world
        // point (0, 0): x runs from -0.7 to 1.3 and y from -0.8 to 1.2.
        for (const Target& t : c.targets) h.target(t.name, {0.3f, 0.2f, t.z}, t.sortingOrder);
        EXPECT_EQ(h.touchAt({960, 540}), c.expected) << c.what;
    }
}

TEST(PointerHit, HierarchyOrderIsDepthFirstAndFollowsSiblingOrder) {
    HitScene h;
    SceneObject& parent = h.target("parent", {});
    h.target("child", {}, 0, &parent);
    h.target("sibling", {});
    EXPECT_EQ(h.touchAt({960, 540}), "sibling") << "a later root comes after the other root's children";
    // Index 0 puts "sibling" ahead of the other roots. The walk then ends with parent and child,
    // so the child is last and wins.
    h.scene.findDeep("sibling")->setSiblingIndex(0);
    EXPECT_EQ(h.touchAt({960, 540}), "child") << "a child comes after its parent";
}

TEST(PointerHit, TriggersCountAndSwitchedOffCollidersDoNot) {
    HitScene h;
    SceneObject& below = h.target("below", {0, 0, 0});
    SceneObject& trigger = h.target("trigger", {0, 0, 0});
    trigger.getComponent<Collider2D>()->isTrigger = true;
    EXPECT_EQ(h.touchAt({960, 540}), "trigger");
    trigger.getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(h.touchAt({960, 540}), "below");
    below.setActive(false);
    EXPECT_EQ(h.touchAt({960, 540}), "nothing");
}

TEST(PointerHit, OverlapPointAllListsTheTopFirst) {
    HitScene h;
    h.target("a", {0, 0, 0}, 0);
    h.target("b", {0, 0, 0}, 5);
    h.target("c", {0, 0, -1}, 0);
    // Has the highest sorting order but covers x from 5 to 7, so it must be missing from the list
    // for the point (0.5, 0.5).
    h.target("far", {6, 0, 0}, 9);
    std::vector<std::string> names;
    for (Collider2D* c : h.physics.overlapPointAll({0.5f, 0.5f})) names.push_back(c->object().name);
    // b leads by its order 5; c and a tie at 0, and c at z = -1 is nearer than a.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(PointerHit, WithoutASortingKeyEveryObjectSortsAsZero) {
    HitScene h;
    // Takes back the key set by the fixture. The 7 of "sorted" is then not looked at, and the tie
    // goes to the later object.
    h.physics.setSortingKey(nullptr);
    h.target("sorted", {0, 0, 0}, 7);
    h.target("later", {0, 0, 0}, 0);
    EXPECT_EQ(h.touchAt({960, 540}), "later");
}

TEST(PointerHit, NoCameraOrNoInputMeansNoHit) {
    HitScene h;
    h.target("t", {});
    h.input.pointerDown(0, {960, 540});
    h.input.beginFrame();
    // Proves that this touch does hit while camera and input are there, so the nulls below come
    // from what is taken away. The finger stays down throughout.
    EXPECT_NE(pointerHit(h.scene), nullptr);
    h.camera->setEnabled(false);
    EXPECT_EQ(pointerHit(h.scene), nullptr);
    // The camera is brought back first, so that the last null can only be due to the missing
    // input.
    h.camera->setEnabled(true);
    h.scene.setSystem<Input>(nullptr);
    EXPECT_EQ(pointerHit(h.scene), nullptr);
}
