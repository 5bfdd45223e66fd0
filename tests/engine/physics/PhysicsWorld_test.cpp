/*
 * Checks which trigger events a physics step sends, to whom and in what order. The tests build
 * boxes named a and b that log into one shared list, move or switch them between steps, and
 * compare what a single step added. Because the lists are compared as ordered sequences, the order
 * in which colliders are created matters as much as where they stand. The last test leaves order
 * aside and compares the pairs found in a random crowd with a test of all pairs.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>

using namespace engine;
using namespace engine::test;

namespace {

using Events = std::vector<std::string>;

// A scene with a physics world and objects that log the trigger events they receive.
struct TriggerScene {
    Scene scene;
    // Declared after the scene it refers to, so it is built after the scene and destroyed before
    // it.
    PhysicsWorld physics{scene};
    Events events;

    SceneObject& box(const std::string& name, Vec2 at, bool trigger, Vec2 size = {1, 1}) {
        SceneObject& o = placed(scene, name, {Vec3(at)});
        addBox(o, size, trigger);
        // Set once here; since the components keep the address of `events`, step() clears that
        // list in place instead of using a new one.
        o.addComponent<TriggerLog>().out = &events;
        return o;
    }
    Events step() {
        // Without the clear, the events of earlier steps would be returned again, and a step
        // without events could not be told from one with some.
        events.clear();
        physics.step();
        return events;
    }
    // The end of a frame: what handlers destroyed goes away.
    void endFrame() { scene.flushDestroyed(); }
};

void moveTo(SceneObject& o, Vec2 at) { o.transform().setLocalPosition(Vec3(at)); }

constexpr float kRootTwo = 1.41421356f;
const Events kNone{};
// The events of one pair when a joined the world before b: the earlier collider is told first.
// Tests that compare with this must create a before b.
const Events kBoth{"a<b", "b<a"};

}  // namespace

TEST(PhysicsWorld, EnterOncePerOverlapStartAndAgainAfterSeparation) {
    TriggerScene t;
    t.box("a", {0, 0}, true);
    SceneObject& b = t.box("b", {5, 0}, false);
    EXPECT_EQ(t.step(), kNone);
    // Unit boxes reach 0.5 from their centres, so they overlap while the centres are less than 1
    // apart on both axes. 0.5 overlaps, 0.9 with 0.2 still does, and 5 does not.
    moveTo(b, {0.5f, 0});
    EXPECT_EQ(t.step(), kBoth);
    EXPECT_EQ(t.step(), kNone) << "still overlapping is no new entry";
    moveTo(b, {0.9f, 0.2f});
    EXPECT_EQ(t.step(), kNone) << "moving inside is no new entry";
    moveTo(b, {5, 0});
    EXPECT_EQ(t.step(), kNone);
    moveTo(b, {-0.5f, 0});
    EXPECT_EQ(t.step(), kBoth) << "a new overlap after a separation";
}

TEST(PhysicsWorld, AtLeastOneTriggerIsNeeded) {
    struct Case {
        bool aTrigger, bTrigger;
        Events expected;
    };
    for (const Case& c : {Case{true, false, kBoth}, Case{false, true, kBoth}, Case{true, true, kBoth},
                          Case{false, false, kNone}}) {
        TriggerScene t;
        t.box("a", {0, 0}, c.aTrigger);
        t.box("b", {0.5f, 0}, c.bTrigger);
        EXPECT_EQ(t.step(), c.expected) << c.aTrigger << c.bTrigger;
    }
}

TEST(PhysicsWorld, EachSideReceivesTheOtherColliderOnEveryEnabledComponent) {
    TriggerScene t;
    SceneObject& a = t.box("a", {0, 0}, true);
    SceneObject& b = t.box("b", {0.5f, 0}, false);
    struct Other : Component {
        Collider2D* seen = nullptr;
        void onTriggerEnter(Collider2D& other) override { seen = &other; }
    };
    Other& onA = a.addComponent<Other>();
    Other& onB = b.addComponent<Other>();
    Other& asleep = b.addComponent<Other>();
    // b carries two components of the same type that differ in being enabled, so a null `seen`
    // here can only come from the disabled state, as `onB` on the same object is told.
    asleep.setEnabled(false);
    EXPECT_EQ(t.step(), kBoth);
    EXPECT_EQ(onA.seen, b.getComponent<Collider2D>());
    EXPECT_EQ(onB.seen, a.getComponent<Collider2D>());
    EXPECT_EQ(asleep.seen, nullptr) << "a disabled component hears nothing";
}

// Ways to take b out of the world and bring it back.
struct Switch {
    const char* what;
    // Both objects are passed so that one signature serves all cases; a case acts either on b or
    // on its parent and ignores the other.
    void (*off)(SceneObject& b, SceneObject& parent);
    void (*on)(SceneObject& b, SceneObject& parent);
};
const Switch kSwitches[] = {
    {"object inactive", [](SceneObject& b, SceneObject&) { b.setActive(false); },
     [](SceneObject& b, SceneObject&) { b.setActive(true); }},
    {"parent inactive", [](SceneObject&, SceneObject& p) { p.setActive(false); },
     [](SceneObject&, SceneObject& p) { p.setActive(true); }},
    {"collider disabled", [](SceneObject& b, SceneObject&) { b.getComponent<Collider2D>()->setEnabled(false); },
     [](SceneObject& b, SceneObject&) { b.getComponent<Collider2D>()->setEnabled(true); }},
};

// a (a trigger) and b under `parent`, apart.
struct SwitchScene : TriggerScene {
    // The members are initialised in this order, so a joins before b and the events come out as in
    // kBoth. b starts 5 units away, which lets a test choose whether it is switched off before or
    // after the first overlap.
    SceneObject& a = box("a", {0, 0}, true);
    SceneObject& parent = scene.createObject("parent");
    SceneObject& b = box("b", {5, 0}, false);
    SwitchScene() { b.transform().setParent(&parent.transform()); }
};

// Deactivating an object must reach its components' onDisable for the world to see an off-and-on
// between two steps; a core that misses it leaves only the slower cases working.
bool deactivationReachesOnDisable() {
    // Notes whether the hook ran. The answer is read right after setActive(false), with no physics
    // world involved, so it tells about the core alone.
    struct Probe : Component {
        bool disabled = false;
        void onDisable() override { disabled = true; }
    };
    Scene scene;
    SceneObject& o = scene.createObject("probe");
    Probe& probe = o.addComponent<Probe>();
    o.setActive(false);
    return probe.disabled;
}

TEST(PhysicsWorld, NothingForInactiveObjectsOrDisabledCollidersUntilTheyComeBack) {
    for (const Switch& s : kSwitches) {
        SwitchScene t;
        s.off(t.b, t.parent);
        // The move happens while b is away, so that b comes back already overlapping a. The event
        // must then come from its return and not from a movement.
        moveTo(t.b, {0.5f, 0});
        EXPECT_EQ(t.step(), kNone) << s.what;
        EXPECT_EQ(t.step(), kNone) << s.what;
        s.on(t.b, t.parent);
        EXPECT_EQ(t.step(), kBoth) << s.what << ": entering when it comes back";
        // This time a step runs while b is off, so the world can notice the absence by itself. The
        // next test leaves that step out.
        s.off(t.b, t.parent);
        EXPECT_EQ(t.step(), kNone) << s.what;
        s.on(t.b, t.parent);
        EXPECT_EQ(t.step(), kBoth) << s.what << ": entering again after a step away";
    }
}

TEST(PhysicsWorld, SwitchedOffAndBackOnWhileOverlappingEntersAgain) {
    std::string waiting;
    for (const Switch& s : kSwitches) {
        // Disabling the collider itself does not depend on the object passing its deactivation on,
        // so that case always runs. The two others are put on the waiting list when the probe
        // finds that onDisable is not reached.
        if (std::string(s.what) != "collider disabled" && !deactivationReachesOnDisable()) {
            waiting += std::string(" '") + s.what + "'";
            continue;
        }
        SwitchScene t;
        moveTo(t.b, {0.5f, 0});
        EXPECT_EQ(t.step(), kBoth) << s.what;
        s.off(t.b, t.parent);  // no step between: only leaving the world can tell
        s.on(t.b, t.parent);
        EXPECT_EQ(t.step(), kBoth) << s.what;
    }
    // Skipping comes after the loop so that the cases that can run are still checked before the
    // test is marked as skipped.
    if (!waiting.empty()) GTEST_SKIP() << "core: SceneObject::setActive(false) does not call onDisable; untested:" << waiting;
}

TEST(PhysicsWorld, CollidersOfOneObjectDoNotMeetEachOther) {
    TriggerScene t;
    SceneObject& a = t.box("a", {0, 0}, true);
    // The circle of radius 1 surely overlaps the unit box around the same centre, and both are
    // triggers. Sharing one object is the one thing left that can keep them silent.
    addCircle(a, 1, true);
    EXPECT_EQ(t.step(), kNone);
}

TEST(PhysicsWorld, EventsComeInJoinOrderWhateverTheirPlaces) {
    TriggerScene t;
    // Joined c, a, b; placed left to right as b, a, c so that the sweep meets them in another order.
    t.box("c", {0.6f, 0}, true, {2, 2});
    // The boxes are 2 wide and the outermost centres are 1.2 apart, so all three pairs overlap.
    t.box("a", {0, 0}, true, {2, 2});
    t.box("b", {-0.6f, 0}, true, {2, 2});
    // Pairs are ordered by their earlier member and then by the later one: c-a, c-b, a-b. Within a
    // pair the earlier member is told first.
    EXPECT_EQ(t.step(), (Events{"c<a", "a<c", "c<b", "b<c", "a<b", "b<a"}));
}

TEST(PhysicsWorld, HandlersThatSwitchObjectsOffCutTheRestOfTheDispatch) {
    TriggerScene t;
    // "hider" deactivates itself on its first entry; "eater" destroys what it meets first.
    struct Hider : Component {
        // Switching off the first receiver does not break up the pair in progress: x is still told
        // of the hider. It is the next pair, hider and y, that is dropped.
        void onTriggerEnter(Collider2D&) override { object().setActive(false); }
    };
    struct Eater : Component {
        bool ate = false;
        void onTriggerEnter(Collider2D& other) override {
            // The flag limits this to the first meeting. Without it q would be destroyed as well,
            // and "q<eater" could not be expected below.
            if (!ate) other.object().destroy();
            ate = true;
        }
    };
    SceneObject& hider = t.box("hider", {0, 0}, true);
    hider.addComponent<Hider>();
    t.box("x", {0.5f, 0}, false);
    t.box("y", {-0.5f, 0}, false);
    // hider meets x first (join order): both are told; then hider is gone, so y hears nothing.
    EXPECT_EQ(t.step(), (Events{"hider<x", "x<hider"}));

    TriggerScene u;
    SceneObject& eater = u.box("eater", {10, 0}, true);
    eater.addComponent<Eater>();
    u.box("p", {10.5f, 0}, false);
    u.box("q", {9.5f, 0}, false);
    // The eater destroys p while being told of it: p hears nothing, q is still met.
    EXPECT_EQ(u.step(), (Events{"eater<p", "eater<q", "q<eater"}));
    u.endFrame();
    // p leaves the count when the frame ends; the eater and q remain.
    EXPECT_EQ(u.physics.colliderCount(), 2u);
}

TEST(PhysicsWorld, ObjectsDestroyedThisFrameAreNotMet) {
    TriggerScene t;
    t.box("a", {0, 0}, true);
    SceneObject& b = t.box("b", {0.5f, 0}, false);
    b.destroy();
    // b is marked as destroyed but not yet flushed, so its collider still stands at an overlapping
    // place. The step must skip it before endFrame() takes it out.
    EXPECT_EQ(t.step(), kNone);
    t.endFrame();
    EXPECT_EQ(t.physics.colliderCount(), 1u);
}

TEST(PhysicsWorld, ExactShapesDecideNotTheirBounds) {
    TriggerScene t;
    // A square of side 1.41421356 turned by 45 degrees has its corners on the axes at distance 1,
    // so it covers |x| + |y| <= 1 while its bounds are [-1,1] on both axes.
    SceneObject& diamond = t.box("a", {0, 0}, true, {kRootTwo, kRootTwo});
    diamond.transform().setLocalEulerAngles({0, 0, 45});
    // b reaches 0.3 from its centre, so its nearest corner is (0.9, 0.9): within the bounds, but
    // 0.9 + 0.9 = 1.8 is outside the diamond. At (0.6, 0.6) that corner is (0.3, 0.3), and 0.6 is
    // inside.
    SceneObject& b = t.box("b", {1.2f, 1.2f}, false, {0.6f, 0.6f});  // inside the diamond's bounds only
    EXPECT_EQ(t.step(), kNone);
    moveTo(b, {0.6f, 0.6f});
    EXPECT_EQ(t.step(), kBoth);
}

TEST(PhysicsWorld, CollidersMadeBeforeTheWorldJoinIt) {
    Scene scene;
    Events events;
    for (const char* name : {"a", "b"}) {
        SceneObject& o = placed(scene, name, {});
        addBox(o, {1, 1}, true);
        o.addComponent<TriggerLog>().out = &events;
    }
    // Built after the objects on purpose: the constructor has to pick up colliders that are
    // already in the scene, in the order in which they were created.
    PhysicsWorld physics(scene);
    EXPECT_EQ(physics.colliderCount(), 2u);
    physics.step();
    EXPECT_EQ(events, kBoth);
}

TEST(PhysicsWorld, StepFromInsideAHandlerIsRefused) {
    LogCapture log;
    TriggerScene t;
    struct Restepper : Component {
        // Looks the world up through the scene, although the fixture never registers it there; the
        // world does that itself when it is built.
        void onTriggerEnter(Collider2D&) override { scene().system<PhysicsWorld>()->step(); }
    };
    t.box("a", {0, 0}, true).addComponent<Restepper>();
    t.box("b", {0.5f, 0}, false);
    // The refused inner call must leave the outer step intact, so both sides are still told
    // exactly once.
    EXPECT_EQ(t.step(), kBoth);
    EXPECT_TRUE(log.contains("PHYSICS: step() called from a trigger handler"));
}

// The broad phase must find exactly the pairs that a test of every pair finds.
TEST(PhysicsWorld, SweepFindsEveryPairThatTestingAllPairsFinds) {
    TriggerScene t;
    // The fixed seed repeats the same crowd on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-8, 8), size(0.2f, 2.5f), angle(0, 360);
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 150; ++i) {
        SceneObject& o = placed(t.scene, "o" + std::to_string(i), {{coordinate(random), coordinate(random), 0}, angle(random)});
        // Shape and trigger flag follow different remainders, 3 and 2, so circles and boxes both
        // occur as triggers and as plain colliders. The 150 objects give 50 circles and 100 boxes.
        if (i % 3 == 0)
            addCircle(o, size(random) * 0.5f, i % 2 == 0);
        else
            addBox(o, {size(random), size(random)}, i % 2 == 0);
        o.addComponent<TriggerLog>().out = &t.events;
        objects.push_back(&o);
    }
    auto allPairs = [&] {
        std::set<std::pair<std::string, std::string>> pairs;
        for (SceneObject* a : objects)
            for (SceneObject* b : objects) {
                auto* ca = a->getComponent<Collider2D>();
                auto* cb = b->getComponent<Collider2D>();
                // A pair is visited from both sides and stored as (a,b) and as (b,a), to match the
                // two events that one overlap logs.
                if (a != b && (ca->isTrigger || cb->isTrigger) && ca->overlaps(*cb)) pairs.insert({a->name, b->name});
            }
        return pairs;
    };
    auto entered = [](const Events& events) {
        std::set<std::pair<std::string, std::string>> pairs;
        for (const std::string& e : events) {
            // Splits "o3<o7" into the pair (o3, o7). Collecting into a set drops order and
            // repeats, so this comparison is about which pairs met, not how often or when.
            size_t lt = e.find('<');
            pairs.insert({e.substr(0, lt), e.substr(lt + 1)});
        }
        return pairs;
    };
    auto before = allPairs();
    // Guards against an empty comparison: if the crowd hardly overlapped, a sweep that finds
    // nothing would pass.
    ASSERT_GT(before.size(), 20u);
    EXPECT_EQ(entered(t.step()), before);

    // Moves every fourth object, 38 of the 150, so that old overlaps end, new ones start and many
    // stay as they were.
    for (size_t i = 0; i < objects.size(); i += 4) moveTo(*objects[i], {coordinate(random), coordinate(random)});
    auto after = allPairs();
    std::set<std::pair<std::string, std::string>> fresh;
    // Pairs that overlapped before and still do give no event, so the second step must report what
    // is in `after` but not in `before`. set_difference needs sorted ranges, which sets provide.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(fresh, fresh.end()));
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(entered(t.step()), fresh);
}
