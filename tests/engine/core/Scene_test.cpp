// The scene's kept lists: components by class, hierarchy order and the main camera must read as a
// fresh walk of the tree would, whatever changed since the last call.

#include "CoreTestSupport.h"
#include "engine/core/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Shape : Component {};
struct Square : Shape {};
struct Other : Component {};
// A second base that is not a component, so that the list holds adjusted pointers.
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Button : Other, Clickable {};

// What componentsOf must equal: every object in hierarchy order, every component cast.
template <class T>
std::vector<T*> walk(const Scene& scene) {
    // The slow reference result: dynamic_cast accepts derived classes, so a Square counts as a
    // Shape too, and it crosses from Component to Clickable inside a Button. Nothing is kept
    // between calls, which is what makes it fit to judge componentsOf.
    std::vector<T*> out;
    scene.forEachObject([&out](SceneObject& o) {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

void expectListsMatchAWalk(const Scene& scene, const char* after) {
    // Shape has a derived class, Square is a leaf and Clickable is no component, so the three
    // lists cover different kinds of cast. Vector equality checks order and duplicates as well as
    // membership.
    EXPECT_EQ(scene.componentsOf<Shape>(), walk<Shape>(scene)) << after;
    EXPECT_EQ(scene.componentsOf<Square>(), walk<Square>(scene)) << after;
    EXPECT_EQ(scene.componentsOf<Clickable>(), walk<Clickable>(scene)) << after;
    // Indexes must run 0, 1, 2 and so on without gaps, in the order of the walk.
    size_t next = 0;
    scene.forEachObject(
        [&](SceneObject& o) { EXPECT_EQ(scene.hierarchyIndex(o), next++) << after << ": " << o.name; });
}

} // namespace

TEST(Scene, ComponentListsAndHierarchyOrderFollowEveryChangeOfTheTree) {
    Scene scene;
    SceneObject& a = scene.createObject("a");
    SceneObject& b = scene.createObject("b");
    a.addComponent<Square>();
    b.addComponent<Shape>();
    b.addComponent<Button>();
    expectListsMatchAWalk(scene, "start");

    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    // The changes build on one another in the same scene, so their order matters: a1, made in the
    // second, is the new parent in the seventh, and b must be moved back out before a is
    // destroyed. A new entry has to use the paths that hold at its place in the list.
    const Change changes[] = {
        {"a root created", [](Scene& s) { s.createObject("c").addComponent<Square>(); }},
        {"a child created", [](Scene& s) { s.find("a")->createChild("a1").addComponent<Shape>(); }},
        {"a component added", [](Scene& s) { s.find("a")->addComponent<Button>(); }},
        {"a component attached unawake",
         [](Scene& s) { s.find("b")->attach(std::make_unique<Square>(), false); }},
        {"roots reordered", [](Scene& s) { s.find("c")->setSiblingIndex(0); }},
        {"children reordered",
         [](Scene& s) {
             // a2 is created behind a1 and then put before it, so the Shape list must show a2's
             // Square ahead of a1's Shape.
             s.find("a")->createChild("a2").addComponent<Square>();
             s.find("a/a2")->setSiblingIndex(0);
         }},
        {"moved under another parent",
         [](Scene& s) { s.find("b")->transform().setParent(&s.find("a/a1")->transform()); }},
        {"moved back to the roots", [](Scene& s) { s.find("a/a1/b")->transform().setParent(nullptr); }},
        {"an object deactivated (still listed)", [](Scene& s) { s.find("a")->setActive(false); }},
        {"destroyed and flushed",
         [](Scene& s) {
             // b is a root again by now, so it stays outside the destroyed branch and must remain
             // listed.
             s.find("a")->destroy();
             s.flushDestroyed();
         }},
    };
    for (const Change& c : changes) {
        (void)scene.componentsOf<Shape>(); // kept from before the change
        c.apply(scene);
        expectListsMatchAWalk(scene, c.what);
    }
}

TEST(Scene, AListHeldWhileComponentsAreAddedAndObjectsDestroyedStaysReadable) {
    Scene scene;
    for (int i = 0; i < 4; ++i)
        scene.createObject("o" + std::to_string(i)).addComponent<Button>();
    // A reference to the list, not a copy. Adding objects in the loop must neither grow nor move
    // it, since the range-for iterators point into it.
    const std::vector<Clickable*>& held = scene.componentsOf<Clickable>();
    std::vector<Clickable*> before = held;
    int visited = 0;
    for (Clickable* c : held) {
        c->clicks++; // every listed component is still there to touch
        ++visited;
        scene.createObject("new").addComponent<Button>();
        // Marked on the first pass, o3 still lies ahead: the last pass touches its Button after
        // destroy(), which works because removal waits for flushDestroyed.
        if (visited == 1) scene.find("o3")->destroy();
    }
    EXPECT_EQ(visited, 4) << "what is added while walking waits for the next call";
    EXPECT_EQ(held, before);
    scene.flushDestroyed();
    const std::vector<Clickable*>& after = scene.componentsOf<Clickable>();
    EXPECT_EQ(after.size(), 7u) << "three of the first four and the four added";
    EXPECT_EQ(after, walk<Clickable>(scene));
}

// One scene is carried through all the steps, so an answer kept from an earlier call must not
// outlive the change that overturns it. A tagged camera beats the untagged ones, and otherwise
// hierarchy order decides.
TEST(Scene, MainCameraFollowsCamerasAddedRemovedAndSwitched) {
    Scene scene;
    EXPECT_EQ(scene.mainCamera(), nullptr);
    SceneObject& first = scene.createObject("first");
    Camera& untagged = first.addComponent<Camera>();
    EXPECT_EQ(scene.mainCamera(), &untagged) << "the only active camera";

    SceneObject& main = scene.createObject("main");
    main.tag = "MainCamera";
    Camera& tagged = main.addComponent<Camera>();
    EXPECT_EQ(scene.mainCamera(), &tagged) << "a camera added later with the tag wins";

    tagged.setEnabled(false);
    EXPECT_EQ(scene.mainCamera(), &untagged) << "disabled";
    tagged.setEnabled(true);
    main.setActive(false);
    EXPECT_EQ(scene.mainCamera(), &untagged) << "its object deactivated";
    main.setActive(true);
    main.tag = "Untagged";
    EXPECT_EQ(scene.mainCamera(), &untagged) << "untagged: the first in hierarchy order";
    main.setSiblingIndex(0);
    EXPECT_EQ(scene.mainCamera(), &tagged) << "reordered: now first";
    main.tag = "MainCamera";

    main.destroy();
    EXPECT_EQ(scene.mainCamera(), &tagged) << "still there until the end of the frame";
    scene.flushDestroyed();
    EXPECT_EQ(scene.mainCamera(), &untagged) << "removed";
    first.destroy();
    scene.flushDestroyed();
    EXPECT_EQ(scene.mainCamera(), nullptr) << "none left";

    SceneObject& twice = scene.createObject("twice");
    Camera& off = twice.addComponent<Camera>();
    twice.addComponent<Camera>();
    // The second camera stays enabled, so null shows that the search does not pass on to it when
    // the object's first one is off.
    off.setEnabled(false);
    EXPECT_EQ(scene.mainCamera(), nullptr) << "only the first camera of an object counts";
}

namespace {

// What mainCamera must equal: the first camera of each object, enabled and active, in hierarchy
// order, the first tagged one before any other.
Camera* mainCameraByWalk(const Scene& scene) {
    // Remembers the first eligible untagged camera while the walk goes on, because a tagged one
    // may still come later; a tagged one ends the search at once.
    Camera* first = nullptr;
    for (Camera* cam : walk<Camera>(scene)) {
        const SceneObject& o = cam->object();
        // getComponent yields the object's first camera even when that one is disabled, so a
        // second, enabled camera does not step in for it.
        if (!cam->enabled() || o.getComponent<Camera>() != cam || !o.activeInHierarchy()) continue;
        if (o.tag == "MainCamera") return cam;
        if (!first) first = cam;
    }
    return first;
}

} // namespace

TEST(Scene, MainCameraIsTheOneAWalkOfTheTreeFindsWhereverTheCamerasSit) {
    Scene scene;
    scene.createObject("world").createChild("rig").createChild("cam").addComponent<Camera>();
    scene.createObject("ui").addComponent<Camera>();
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    auto tagged = [](SceneObject& o) -> SceneObject& {
        o.tag = "MainCamera";
        return o;
    };
    // Each entry starts from the tree the last one left. The winner goes from world/rig/cam to ui,
    // then late/deep, then world/rig/early, which stays in front after its reordering; with world
    // off it is late/deep again.
    const Change changes[] = {
        {"two untagged cameras", [](Scene&) {}},
        {"the later root moved first", [](Scene& s) { s.find("ui")->setSiblingIndex(0); }},
        {"a tagged camera deep in the last root",
         [&](Scene& s) { tagged(s.createObject("late").createChild("deep")).addComponent<Camera>(); }},
        {"a tagged camera earlier, beside the first one's branch",
         [&](Scene& s) { tagged(s.find("world/rig")->createChild("early")).addComponent<Camera>(); }},
        {"the branches reordered below a common parent",
         [](Scene& s) { s.find("world/rig/early")->setSiblingIndex(0); }},
        {"the earlier tagged camera's branch switched off",
         [](Scene& s) { s.find("world")->setActive(false); }},
        {"a tagged camera that wakes with its object, first of all",
         [&](Scene& s) {
             SceneObject& sleeper = tagged(s.find("ui")->createChild("sleeper"));
             // Off before the camera is added, so the camera first counts on setActive(true). It
             // then wins over late/deep, since ui is the first root.
             sleeper.setActive(false);
             sleeper.addComponent<Camera>();
             sleeper.setActive(true);
         }},
        {"a camera attached unawake, then woken",
         [&](Scene& s) {
             SceneObject& built = tagged(s.createObject("built"));
             built.setSiblingIndex(0);
             // Passing false leaves the camera asleep until wakeComponents, so it joins the scene
             // by another route than addComponent.
             built.attach(std::make_unique<Camera>(), false);
             built.wakeComponents();
         }},
        {"the first camera of that object disabled, a second one after it",
         [](Scene& s) {
             SceneObject& built = *s.find("built");
             built.addComponent<Camera>();
             // getComponent finds the older camera, not the one just added. With that disabled,
             // built drops out as a whole and ui/sleeper wins again.
             built.getComponent<Camera>()->setEnabled(false);
         }},
        {"a camera's object moved in front",
         [](Scene& s) { s.find("late/deep")->transform().setParent(nullptr); }},
        {"moved under a switched-off branch",
         [](Scene& s) { s.find("deep")->transform().setParent(&s.find("world/rig")->transform()); }},
        {"the branch switched on again", [](Scene& s) { s.find("world")->setActive(true); }},
        {"destroyed and flushed",
         [](Scene& s) {
             // The branch holding the current winner goes; world, switched on just before, then
             // supplies world/rig/early.
             s.find("ui")->destroy();
             s.flushDestroyed();
         }},
        {"every camera gone",
         [](Scene& s) {
             // destroy() only marks, so roots() keeps its elements while the loop runs over it;
             // flushing inside the loop would pull them away.
             for (const auto& root : s.roots())
                 root->destroy();
             s.flushDestroyed();
         }},
    };
    for (const Change& c : changes) {
        c.apply(scene);
        Camera* expected = mainCameraByWalk(scene);
        EXPECT_EQ(scene.mainCamera(), expected)
            << c.what << ": expected " << (expected ? expected->object().path() : "none");
    }
}

namespace {

// Notes its object's name in a shared log at each update.
struct Ticker : Component {
    std::vector<std::string>* log = nullptr;
    void update() override {
        if (log) log->push_back(name());
    }
};

// Whether the object and every parent have their own flag set, read from the flags themselves.
bool activeByItsParents(const SceneObject& o) {
    // Starts at the object itself and climbs to its root; one cleared flag on the way is enough to
    // make it inactive.
    for (const SceneObject* at = &o; at; at = at->parent())
        if (!at->activeSelf()) return false;
    return true;
}

} // namespace

// Each pass predicts the log from the tree, runs one frame and compares. Equal vectors mean that
// each enabled Ticker on an active object updated exactly once, in hierarchy order.
TEST(Scene, TheFramesWalkAndEachObjectsActivityFollowEveryChangeBetweenFrames) {
    std::vector<std::string> log;
    Scene scene;
    const auto tick = [&log](SceneObject& o) -> SceneObject& {
        o.addComponent<Ticker>().log = &log;
        return o;
    };
    SceneObject& a = tick(scene.createObject("a"));
    tick(a.createChild("a1"));
    tick(a.createChild("a2"));
    SceneObject& hidden = scene.createObject("hidden");
    // Switched off before h1 exists, so h1 has to start out inactive through its parent while its
    // own flag is untouched.
    hidden.setActive(false);
    tick(hidden.createChild("h1"));
    tick(scene.createObject("b"));

    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](Scene&) {}},
        {"a child switched off", [](Scene& s) { s.find("a/a1")->setActive(false); }},
        {"its parent switched off, then the child on",
         [](Scene& s) {
             s.find("a")->setActive(false);
             // a1's own flag is set again while a is still off, so it must stay silent now and
             // come back with a in the next change.
             s.find("a/a1")->setActive(true);
         }},
        {"the parent on again", [](Scene& s) { s.find("a")->setActive(true); }},
        {"moved under the hidden object",
         [](Scene& s) { s.find("a/a2")->transform().setParent(&s.find("hidden")->transform()); }},
        {"the hidden object shown", [](Scene& s) { s.find("hidden")->setActive(true); }},
        {"moved back out and reordered",
         [](Scene& s) {
             // The path changes with the parent: after this line the object is found as a2, no
             // longer as hidden/a2.
             s.find("hidden/a2")->transform().setParent(nullptr);
             s.find("a2")->setSiblingIndex(0);
         }},
        {"a component disabled", [](Scene& s) { s.find("b")->getComponent<Ticker>()->setEnabled(false); }},
        {"a component added", [&tick](Scene& s) { tick(*s.find("b")); }},
        {"an object destroyed",
         [](Scene& s) {
             s.find("a")->destroy();
             s.flushDestroyed();
         }},
    };
    engine::test::runFrame(scene); // the first frame starts them all
    for (const Change& c : changes) {
        c.apply(scene);
        std::vector<std::string> expected;
        scene.forEachObject([&](SceneObject& o) {
            EXPECT_EQ(o.activeInHierarchy(), activeByItsParents(o)) << c.what << ": " << o.name;
            // One name is expected for each enabled component, so objects here may carry nothing
            // but Tickers. b ends up with two, the first disabled, and is expected once.
            for (const auto& component : o.components())
                if (component->enabled() && activeByItsParents(o)) expected.push_back(o.name);
        });
        log.clear();
        engine::test::runFrame(scene); // a component live for the first time starts, then updates
        EXPECT_EQ(log, expected) << c.what;
    }
}
