// The runtime's callbacks as a backend drives them: the app's world is made at init, every frame
// runs the app's step and then the engine's, events reach the input, a quit or the app ends the run
// before a frame, and the app always gets its shutdown, with its exit code, even after a failed init.

#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes each callback, with the engine's frame count where there is an engine.
struct RecordingApp final : App {
    std::vector<std::string> calls;
    bool startOk = true;
    int stopAfterFrames = -1;  // beforeFrame says no once this many frames ran
    int exitCode = 0;

    bool init(Engine& engine) override {
        calls.push_back("init@" + std::to_string(engine.scene().time().frameCount));
        return startOk;
    }
    bool beforeFrame(Engine& engine) override {
        const long frame = engine.scene().time().frameCount;
        if (stopAfterFrames >= 0 && frame >= stopAfterFrames) {
            calls.push_back("stop@" + std::to_string(frame));
            return false;
        }
        calls.push_back("frame@" + std::to_string(frame));
        return true;
    }
    int shutdown(Engine& engine) override {
        calls.push_back("shutdown@" + std::to_string(engine.scene().time().frameCount));
        return exitCode;
    }
};

EngineConfig config() { return EngineConfig{TIBBLE_CONTENT_DIR}; }

TEST(Runtime, TheHeadlessLoopRunsInitFramesAndShutdownInOrder) {
    HeadlessPlatform platform(320, 180);
    RecordingApp app;
    app.stopAfterFrames = 3;
    app.exitCode = 7;
    Runtime runtime(platform, config(), app);
    EXPECT_EQ(platform.run(runtime), 7);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init@0", "frame@0", "frame@1", "frame@2", "stop@3",
                                                   "shutdown@3"}));
    EXPECT_EQ(runtime.engine(), nullptr) << "the engine goes after the app's shutdown";
}

TEST(Runtime, AFailedInitRunsNoFrameButStillShutsTheAppDown) {
    HeadlessPlatform platform(320, 180);
    RecordingApp app;
    app.startOk = false;
    app.exitCode = 2;
    Runtime runtime(platform, config(), app);
    EXPECT_EQ(platform.run(runtime), 2);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init@0", "shutdown@0"}));
}

TEST(Runtime, EventsReachTheInputAndAQuitEndsTheRunBeforeTheNextFrame) {
    HeadlessPlatform platform(320, 180);
    RecordingApp app;
    Runtime runtime(platform, config(), app);
    runtime.event({PlatformEvent::Kind::PointerDown, 0, {10, 10}});  // before init: dropped
    ASSERT_TRUE(runtime.init());
    ASSERT_TRUE(runtime.frame());
    EXPECT_EQ(runtime.engine()->input().touchCount(), 0);

    runtime.event({PlatformEvent::Kind::PointerDown, 0, {40, 30}});
    ASSERT_TRUE(runtime.frame());
    const Input& input = runtime.engine()->input();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, (Vec2{40, 30}));
    EXPECT_EQ(runtime.engine()->scene().screen().width, 320) << "the screen takes the device's size";

    runtime.event({PlatformEvent::Kind::CancelAllPointers});
    ASSERT_TRUE(runtime.frame());
    EXPECT_EQ(runtime.engine()->input().touch(0).phase, TouchPhase::Cancelled);

    runtime.event({PlatformEvent::Kind::Quit});
    EXPECT_FALSE(runtime.frame());
    EXPECT_EQ(runtime.shutdown(), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"init@0", "frame@0", "frame@1", "frame@2", "shutdown@3"}));
    EXPECT_EQ(runtime.shutdown(), 0) << "a second shutdown does nothing";
    EXPECT_EQ(app.calls.size(), 5u);
}

}  // namespace
