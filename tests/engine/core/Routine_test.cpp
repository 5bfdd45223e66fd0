/*
 * Runs coroutine scripts on components and checks on which frame each wait ends. startRoutine runs
 * a script up to its first co_await at once; later steps run only as the test advances frames.
 * Steps are logged with the frame number, so a resume that comes a frame early or late fails.
 * Deactivating or destroying the object ends its routines.
 */
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> steps;
    bool flag = false;
    Routine script() {
        steps.push_back("begin@" + std::to_string(scene().time().frameCount));
        co_await nextFrame();
        steps.push_back("next@" + std::to_string(scene().time().frameCount));
        co_await waitSeconds(0.5f);
        steps.push_back("half@" + std::to_string(scene().time().frameCount));
        co_await until([this] { return flag; });
        steps.push_back("flag@" + std::to_string(scene().time().frameCount));
    }
};

}  // namespace

TEST(Routines, RunAtOnceThenResumeOnLaterFrames) {
    Scene scene;
    engine::test::runFrame(scene);  // frame 1
    Runner& r = scene.createObject("r").addComponent<Runner>();
    r.startRoutine(r.script());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin@1"}));
    engine::test::runFrames(scene, 1);  // frame 2
    EXPECT_EQ(r.steps.back(), "next@2");
    // At 60 frames a second 0.5 s is 30 frames, counted from the start of the wait on frame 2,
    // hence frame 32.
    engine::test::runFrames(scene, 30);  // 0.5 s later
    EXPECT_EQ(r.steps.back(), "half@32");
    // The predicate is false through frame 37, so no step is added; the flag set after that is
    // seen on frame 38.
    engine::test::runFrames(scene, 5);
    EXPECT_EQ(r.steps.size(), 3u);
    r.flag = true;
    engine::test::runFrames(scene, 1);
    EXPECT_EQ(r.steps.back(), "flag@38");
}

TEST(Routines, StopWhenTheObjectIsDeactivatedOrDestroyed) {
    Scene scene;
    Runner& a = scene.createObject("a").addComponent<Runner>();
    Runner& b = scene.createObject("b").addComponent<Runner>();
    a.startRoutine(a.script());
    b.startRoutine(b.script());
    // Both routines have logged only their first step and are waiting for the next frame when they
    // are stopped.
    a.object().setActive(false);
    b.object().destroy();
    engine::test::runFrames(scene, 3);
    a.object().setActive(true);
    engine::test::runFrames(scene, 40);
    EXPECT_EQ(a.steps.size(), 1u) << "a deactivated routine does not come back on reactivation";
}

TEST(Routines, DeactivatingItsOwnObjectFromInsideIsSafe) {
    struct SelfStopper : Component {
        int after = 0;
        Routine run() {
            co_await nextFrame();
            object().setActive(false);
            ++after;  // the routine finishes this resume; it is not resumed again
            co_await nextFrame();
            ++after;
        }
    };
    Scene scene;
    auto& s = scene.createObject("s").addComponent<SelfStopper>();
    s.startRoutine(s.run());
    engine::test::runFrames(scene, 5);
    EXPECT_EQ(s.after, 1);
}
