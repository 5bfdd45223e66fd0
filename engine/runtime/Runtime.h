#pragma once
// Runtime: one run of the engine as four callbacks that a platform backend calls, so that the
// desktop loop, the headless loop and a browser's animation-frame callback drive the same code:
//
//   runtime.init()        once the backend has its window or device: makes the Engine, starts the app
//   runtime.event(e)      for each platform event as it arrives (pointer, focus lost, quit)
//   runtime.frame()       once per displayed frame: the app's step, Engine::frame(), present
//   runtime.shutdown()    once at the end: the app lets go of its world, then the engine goes
//
// What runs is an App (the game's run in app/, a benchmark's, a test's); the runtime includes no
// backend and the backends include no app.

#include "engine/core/Math.h"
#include "engine/runtime/Engine.h"

#include <memory>

namespace engine {

class Platform;

// A platform event in the engine's terms: positions in screen pixels, origin bottom left.
struct PlatformEvent {
    // ToggleDebugView: the authoring key (F1) switches the debug view on or off. Back: Escape, or the
    // back key of phones and browsers.
    enum class Kind { PointerDown, PointerMove, PointerUp, CancelAllPointers, Back, Quit, ToggleDebugView };
    Kind kind = Kind::PointerMove;
    int finger = 0;
    Vec2 position;
};

// What a run does on the engine; the runtime calls it from its own callbacks.
class App {
public:
    virtual ~App() = default;
    // The engine is made: build the world (services, scene). False ends the run before any frame.
    [[nodiscard]] virtual bool init(Engine& engine) = 0;
    // Before each frame (scripted touches go in here); false ends the run instead of this frame.
    [[nodiscard]] virtual bool beforeFrame(Engine& engine) = 0;
    // The run ends (also after an init that failed): let go of the world while the engine still
    // stands. Returns the run's exit code.
    [[nodiscard]] virtual int shutdown(Engine& engine) = 0;
};

class Runtime {
public:
    Runtime(Platform& platform, EngineConfig config, App& app);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Makes the engine on the platform and starts the app; false when the app refused to start.
    [[nodiscard]] bool init();
    // Hands an event to the engine's input (before init it is dropped); Quit ends the run.
    void event(const PlatformEvent& event);
    // Runs one frame with the platform's frame time and presents it; false once the run is over
    // (a quit event, or the app said so), and then no frame ran.
    [[nodiscard]] bool frame();
    // Ends the app and then the engine; the run's exit code. Safe to call once, after init or not.
    [[nodiscard]] int shutdown();

    // The running engine; nullptr before init() and after shutdown().
    [[nodiscard]] Engine* engine() { return engine_.get(); }

private:
    Platform& platform_;
    EngineConfig config_;
    App& app_;
    std::unique_ptr<Engine> engine_;
    bool started_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
