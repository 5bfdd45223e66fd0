/*
 * Runs the engine through the Harness with small components made from JSON, and checks what they
 * noted after some frames, drags or taps. The components are registered under "Test." names before
 * a test loads JSON, since the JSON refers to them by those names. StepProbe writes to a journal
 * owned by the test, while Goal and Clicked keep their results in fields that the test reads from
 * the component. Touches come in through the Harness, so they pass through the engine's own input
 * before a component sees them.
 */
#include "engine/core/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerHit.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Notes the frame steps it sees, so that a test can check their order within one frame.
struct StepProbe : Component {
    // Static because the engine creates the probe from JSON and the test has no instance to hand a
    // journal to. While it is null, notes are dropped.
    static std::vector<std::string>* journal;
    // Limits the scheduling in update() to the first call, so the delayed call, the routine and
    // the tween are each started once per probe.
    bool scheduled = false;
    void note(const std::string& step) {
        if (journal) journal->push_back(step);
    }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (scheduled) return;
        scheduled = true;
        // The call is made by name, which works because reflect() registers "delayed" for this
        // type.
        invoke("delayed", 0);
        startRoutine(routine());
        TweenManager::of(*this).scale(Ref<SceneObject>(&object()), 2.0f, 0.0f).onComplete([this] { note("tween"); });
        // Asked for last in update(), yet the object stays until the frame's destroy step. That is
        // why "delayed" and "tween" still reach the journal before "destroy".
        object().destroy();
    }
    void onTriggerEnter(Collider2D&) override { note("trigger"); }
    void onDestroy() override { note("destroy"); }
    void delayed() { note("delayed"); }
    Routine routine() {
        co_await nextFrame();
        note("routine");
    }
    static void reflect(Reflect<StepProbe>& r) { r.operation("delayed", &StepProbe::delayed); }
};
std::vector<std::string>* StepProbe::journal = nullptr;

// Follows the finger while a touch that began on it is down.
struct FollowFinger : Component {
    // Set by where the touch began and kept across frames, so the box goes on following even when
    // the finger runs ahead of it.
    bool dragging = false;
    void update() override {
        Input* input = scene().system<Input>();
        if (!input || input->touchCount() == 0) return;
        const Touch& t = input->touch(0);
        Camera* cam = scene().mainCamera();
        Vec3 at = cam->screenToWorld(t.position);
        // Runs on the Began frame alone. A touch that starts elsewhere sets this to false, and its
        // later moves are ignored.
        if (t.phase == TouchPhase::Began) dragging = pointerHit(scene()) == &object();
        // Takes x and y from the finger but keeps the object's own z, so dragging does not change
        // its depth.
        if (dragging && t.phase == TouchPhase::Moved) transform().setPosition({at.x, at.y, transform().position().z});
        if (t.phase == TouchPhase::Ended) dragging = false;
    }
};

struct Goal : Component {
    // A count and not a flag, so a test can tell one entry from repeated ones. The field below
    // keeps the name of the latest visitor.
    int reached = 0;
    std::string by;
    void onTriggerEnter(Collider2D& other) override {
        ++reached;
        by = other.object().name;
    }
};

struct Clicked : Component {
    std::vector<int> got;
    // Takes an int although the JSON holds the argument as text: "12" arrives here as the number
    // 12.
    void take(int n) { got.push_back(n); }
    static void reflect(Reflect<Clicked>& r) { r.operation("take", &Clicked::take); }
};

void registerTypes() {
    // SetUp runs for each test, but the registry is global. The initialiser of a static local runs
    // once per process, so each name is added a single time.
    static bool done = [] {
        auto& r = ComponentRegistry::global();
        r.add<StepProbe>("Test.StepProbe");
        r.add<FollowFinger>("Test.FollowFinger");
        r.add<Goal>("Test.Goal");
        r.add<Clicked>("Test.Clicked");
        return true;
    }();
    (void)done;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        // FollowFinger uses the main camera without a null check, so a scene with touches needs
        // one.
        h.addCamera();
    }
    Harness h{{TIBBLE_CONTENT_DIR}};
};

}  // namespace

TEST_F(EngineTest, OneFrameRunsTheStepsInTheEngineOrder) {
    std::vector<std::string> journal;
    StepProbe::journal = &journal;
    // Neither object gives a position, so the 1 by 1 probe starts inside the 2 by 2 trigger and
    // the contact exists from the first frame without any movement.
    ASSERT_TRUE(h.instantiateJson(R"({"name": "wall", "box": {"size": [2, 2], "isTrigger": true}})").ok());
    ASSERT_TRUE(h.instantiateJson(R"({"name": "probe", "box": {"size": [1, 1]},
                                      "components": [{"type": "Test.StepProbe"}]})").ok());
    h.frames(1);
    // Gives the routine the later frame it waits for. If it outlived its owner, "routine" would
    // show up at the end of the journal.
    h.frames(1);
    // Cleared before the local vector goes out of scope, so that no later note follows a dangling
    // pointer.
    StepProbe::journal = nullptr;
    // Frame 1: the trigger (step 3) before start (4) and update (5); the zero-delay call made in
    // update runs in step 6, the zero-length tween completes in step 7, the object goes in step 8.
    // The routine never resumes: its owner is destroyed first.
    EXPECT_EQ(journal, (std::vector<std::string>{"trigger", "start", "update", "delayed", "tween", "destroy"}));
}

TEST_F(EngineTest, ADraggedBoxReachesATriggerThroughRealTouches) {
    ASSERT_TRUE(h.instantiateJson(R"({"name": "box", "transform": {"position": [-5, 0]}, "box": {"size": [1, 1]},
                                      "components": [{"type": "Test.FollowFinger"}]})").ok());
    LoadResult goal = h.instantiateJson(R"({"name": "goal", "transform": {"position": [5, 0]},
                                            "box": {"size": [1, 1], "isTrigger": true},
                                            "components": [{"type": "Test.Goal"}]})");
    ASSERT_TRUE(goal.ok()) << goal.error;
    // The box covers x -5.5 to -4.5 and y -0.5 to 0.5. This drag begins at {-4, 3}, outside it,
    // and ends on the goal, so a box that followed just any finger would be caught here.
    h.drag({-4, 3}, {5, 0});  // a drag that begins beside the box moves nothing
    EXPECT_EQ(goal.root->getComponent<Goal>()->reached, 0);
    h.drag({-5, 0}, {5, 0});
    EXPECT_EQ(goal.root->getComponent<Goal>()->reached, 1);
    EXPECT_EQ(goal.root->getComponent<Goal>()->by, "box");
}

TEST_F(EngineTest, AButtonTapCallsItsBoundOperationWithTheArgument) {
    // The three click lists are read side by side: entry 0 of each gives the target component, the
    // operation and its argument.
    LoadResult r = h.loadSceneJson(R"({"objects": [
        {"name": "Target", "components": [{"type": "Test.Clicked"}]},
        {"name": "Canvas", "canvas": {"mode": "overlay"}, "rect": {},
         "children": [{"name": "btn", "rect": {"sizeDelta": [300, 120]}, "image": {},
                       "button": {"clickTargets": ["@Target#Test.Clicked"], "clickOperations": ["take"],
                                  "clickArguments": ["12"]}}]}]})");
    ASSERT_TRUE(r.ok()) << r.error;
    h.frames(1);
    // Finds the button by the operation bound to it, so the test needs no screen position for it.
    EXPECT_TRUE(h.runScript("tap-bound take\n"));
    EXPECT_EQ(h.find("Target")->getComponent<Clicked>()->got, (std::vector<int>{12}));
    h.tapScreen({10, 10});  // beside the button
    // The count is still 1, so the tap in the corner called nothing.
    EXPECT_EQ(h.find("Target")->getComponent<Clicked>()->got.size(), 1u);
}
