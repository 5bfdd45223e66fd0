/*
 * Checks when components wake, are enabled, start, update, are disabled and are destroyed. The
 * journal tests attach their journals to inactive objects, activate them and then step frames; the
 * journals of a test append to one shared list, so the order across objects can be compared as a
 * whole. runFrame runs the starts before the updates and frees destroyed objects last, and many
 * expected lists follow from that order.
 */
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::Journal;
using engine::test::runFrame;

namespace {

// The list and label are set only after addComponent returns. On an active object awake and enable
// have already run by then, with out still null, and go unrecorded; callers therefore switch the
// object off first and on again afterwards.
Journal& addJournal(SceneObject& o, std::vector<std::string>& out, std::string label) {
    Journal& j = o.addComponent<Journal>();
    j.out = &out;
    j.label = std::move(label);
    return j;
}

} // namespace

TEST(Lifecycle, AwakeAtCreationStartOnFirstFrameThenUpdates) {
    std::vector<std::string> log; // outlives the scene, whose teardown still writes to it
    Scene scene;
    SceneObject& o = scene.createObject("a");
    // addComponent wakes the component at once; the journal pointer is set afterwards, so hook it
    // through a child added to an inactive parent instead, which wakes on activation.
    o.setActive(false);
    addJournal(o, log, "a");
    EXPECT_TRUE(log.empty()) << "an inactive object's component must not wake";
    o.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    runFrame(scene);
    runFrame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:update"}));
}

TEST(Lifecycle, UpdatesRunInHierarchyOrderAndSkipInactiveBranches) {
    std::vector<std::string> log; // outlives the scene, whose teardown still writes to it
    Scene scene;
    SceneObject& root = scene.createObject("root");
    root.setActive(false);
    SceneObject& a = root.createChild("a");
    SceneObject& b = root.createChild("b");
    SceneObject& a1 = a.createChild("a1");
    // The journals are added as b, a1, a, yet the updates come as a, a1: the tree decides the
    // order, not the order of adding.
    addJournal(b, log, "b");
    addJournal(a1, log, "a1");
    addJournal(a, log, "a");
    root.setActive(true);
    runFrame(scene);
    log.clear();
    b.setActive(false);
    // Switching b off has just logged b:disable; without this second clear it would stand before
    // the updates.
    log.clear();
    runFrame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a1:update"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        bool sawVictimAlive = false;
        void update() override {
            if (SceneObject* v = victim.get()) {
                v->destroy();
                // Reads the reference again after destroy(): it still resolves, since the object
                // is freed only in flushDestroyed at the end of runFrame.
                sawVictimAlive = victim.get() != nullptr;
            }
        }
    };
    std::vector<std::string> log; // outlives the scene, whose teardown still writes to it
    Scene scene;
    SceneObject& victim = scene.createObject("victim");
    victim.setActive(false);
    addJournal(victim, log, "v");
    SceneObject& child = victim.createChild("child");
    addJournal(child, log, "c");
    victim.setActive(true);
    Killer& killer = scene.createObject("killer").addComponent<Killer>();
    killer.victim = &victim;
    runFrame(scene);
    EXPECT_TRUE(killer.sawVictimAlive) << "destroy() must not free the object during the frame";
    EXPECT_FALSE(killer.victim) << "the object is gone after the frame";
    // The victim updated in the same frame (it comes first in hierarchy order), then both were
    // disabled and destroyed, children first.
    EXPECT_EQ(log, (std::vector<std::string>{"v:awake", "v:enable", "c:awake", "c:enable", "v:start",
                                             "c:start", "v:update", "c:update", "c:disable", "c:destroy",
                                             "v:disable", "v:destroy"}));
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST(Lifecycle, ReplacedStepsDoNotRunTheBase) {
    struct Base : Component {
        int baseStarts = 0, baseUpdates = 0;
        void start() override { ++baseStarts; }
        void update() override { ++baseUpdates; }
    };
    struct Replacing : Base {
        int ownUpdates = 0;
        void update() override { ++ownUpdates; }
    };
    struct Extending : Base {
        // The base step runs here only because it is called by name: over three frames Extending
        // counts 3 base updates, while Replacing leaves the count at 0.
        void update() override { Base::update(); }
    };
    Scene scene;
    auto& r = scene.createObject("r").addComponent<Replacing>();
    auto& e = scene.createObject("e").addComponent<Extending>();
    engine::test::runFrames(scene, 3);
    EXPECT_EQ(r.baseStarts, 1);
    EXPECT_EQ(r.baseUpdates, 0);
    EXPECT_EQ(r.ownUpdates, 3);
    EXPECT_EQ(e.baseUpdates, 3);
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Journal* spawned = nullptr;
        std::vector<std::string>* out = nullptr;
        void update() override {
            if (spawned) return;
            SceneObject& o = scene().createObject("late");
            o.setActive(false);
            spawned = &o.addComponent<Journal>();
            spawned->out = out;
            spawned->label = "late";
            o.setActive(true);
        }
    };
    std::vector<std::string> log; // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& s = scene.createObject("s").addComponent<Spawner>();
    s.out = &log;
    runFrame(scene);
    // The object appears during the update step, after this frame's starts have run, so its start
    // waits for the next frame, and its first update waits with it.
    EXPECT_EQ(log, (std::vector<std::string>{"late:awake", "late:enable"}));
    runFrame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"late:awake", "late:enable", "late:start", "late:update"}));
}

TEST(Lifecycle, SceneTeardownDestroysEverything) {
    std::vector<std::string> log;
    // Taken before the scene exists and compared afterwards, so handles held elsewhere in the
    // process do not matter; what counts is that the scene gives back its own.
    size_t before = HandleTable::liveCount();
    {
        Scene scene;
        SceneObject& o = scene.createObject("o");
        o.setActive(false);
        addJournal(o, log, "o");
        o.setActive(true);
    }
    EXPECT_EQ(log.back(), "o:destroy");
    EXPECT_EQ(HandleTable::liveCount(), before);
}

TEST(Lifecycle, DeactivationDisablesTheWholeBranchAndReactivationEnablesIt) {
    std::vector<std::string> log;
    Scene scene;
    SceneObject& parent = scene.createObject("p");
    parent.setActive(false);
    addJournal(parent, log, "p");
    SceneObject& child = parent.createChild("c");
    addJournal(child, log, "c");
    parent.setActive(true);
    log.clear();
    parent.setActive(false);
    // Switching off goes parent first, unlike destruction, where the child's disable and destroy
    // come before the parent's.
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "c:disable"}));
    log.clear();
    parent.setActive(true);
    // No awake this time: the components woke at the first activation, and a later one only
    // enables them.
    EXPECT_EQ(log, (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST(Lifecycle, ASwitchOrAMoveInsideACallbackCountsForWhatComesAfterItInTheSamePass) {
    // A journal that, in one of its steps, does something to the tree once.
    struct Actor : Journal {
        std::string when;
        std::function<void()> act;
        void run(const char* step) {
            note(step);
            // The exchange empties act before the call, so the action cannot run twice even if it
            // leads back into the same step; the returned temporary keeps the function alive
            // meanwhile.
            if (act && when == step) std::exchange(act, nullptr)();
        }
        void awake() override { run("awake"); }
        void onEnable() override { run("enable"); }
        void start() override { run("start"); }
        void update() override { run("update"); }
    };
    struct Case {
        const char* what;
        const char* when; // the step of `a` that acts
        std::function<void(SceneObject& a, SceneObject& b, SceneObject& hold)> act;
        std::vector<std::string> expected; // after the activation and one frame
    };
    // Effects are immediate, which fixes where each entry falls. In the first case a is off before
    // it is enabled, so a:enable never comes and neither a2 nor a1 wakes, while b goes on
    // normally. In the third, b:disable lands between a:start and a2:start, and b gets neither
    // start nor update. In the last two, b has already started, because the starts precede the
    // updates, and loses only its update.
    const Case cases[] = {
        {"a switches itself off as it wakes",
         "awake",
         [](SceneObject& a, SceneObject&, SceneObject&) { a.setActive(false); },
         {"a:awake", "b:awake", "b:enable", "b:start", "b:update"}},
        {"a switches itself off as it is enabled",
         "enable",
         [](SceneObject& a, SceneObject&, SceneObject&) { a.setActive(false); },
         {"a:awake", "a:enable", "a:disable", "b:awake", "b:enable", "b:start", "b:update"}},
        {"a switches b off at its start",
         "start",
         [](SceneObject&, SceneObject& b, SceneObject&) { b.setActive(false); },
         {"a:awake", "a:enable", "a2:awake", "a2:enable", "a1:awake", "a1:enable", "b:awake", "b:enable",
          "a:start", "b:disable", "a2:start", "a1:start", "a:update", "a2:update", "a1:update"}},
        {"a switches b off in its update",
         "update",
         [](SceneObject&, SceneObject& b, SceneObject&) { b.setActive(false); },
         {"a:awake", "a:enable", "a2:awake", "a2:enable", "a1:awake", "a1:enable", "b:awake", "b:enable",
          "a:start", "a2:start", "a1:start", "b:start", "a:update", "b:disable", "a2:update", "a1:update"}},
        {"a moves b under a hidden object in its update",
         "update",
         [](SceneObject&, SceneObject& b, SceneObject& hold) { b.transform().setParent(&hold.transform()); },
         {"a:awake", "a:enable", "a2:awake", "a2:enable", "a1:awake", "a1:enable", "b:awake", "b:enable",
          "a:start", "a2:start", "a1:start", "b:start", "a:update", "b:disable", "a2:update", "a1:update"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Scene scene;
        SceneObject& root = scene.createObject("root");
        root.setActive(false);
        SceneObject& a = root.createChild("a");
        SceneObject& b = root.createChild("b");
        SceneObject& hold = root.createChild("hold");
        // Its own flag is off, so it stays hidden when the root is switched on, and b moved under
        // it becomes inactive.
        hold.setActive(false);
        Actor& actor = a.addComponent<Actor>();
        actor.out = &log;
        actor.label = "a";
        actor.when = c.when;
        actor.act = [&] { c.act(a, b, hold); };
        // This journal sits on the same object as the actor and a1 on a child, so the undisturbed
        // order is a, a2, a1, b: an object's components first, then its children, then the next
        // sibling.
        addJournal(a, log, "a2");
        addJournal(a.createChild("a1"), log, "a1");
        addJournal(b, log, "b");
        root.setActive(true);
        runFrame(scene);
        EXPECT_EQ(log, c.expected) << c.what;
        log.clear();
        actor.out = nullptr; // the scene's teardown is not part of the case
    }
}

TEST(Lifecycle, WhatAnUpdateFreesAtOnceIsNotUpdatedAfterIt) {
    // The frame's walk is read without looking each handle up while nothing was freed; an update
    // that empties the scene at once (as a teardown does) frees the components still to come.
    struct Emptier : Component {
        // destroyAll() frees at once, unlike destroy(), which leaves the object until the end of
        // the frame.
        void update() override { scene().destroyAll(); }
    };
    std::vector<std::string> log;
    Scene scene;
    SceneObject& first = scene.createObject("first");
    SceneObject& later = scene.createObject("later");
    later.setActive(false);
    addJournal(later, log, "later");
    later.setActive(true);
    runFrame(scene); // both start; the emptier waits for its first update
    // The object first comes before later among the roots, so the emptier updates while later's
    // journal is still ahead in the same walk.
    first.addComponent<Emptier>();
    // Drops what the activation and the first frame logged, so a later:update from the second
    // frame would show.
    log.clear();
    runFrame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"later:disable", "later:destroy"}));
    EXPECT_TRUE(scene.roots().empty());
}
