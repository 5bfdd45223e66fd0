/*
 * Carries the platform's callbacks to one Engine and the app. init() builds the engine before the
 * app starts on it, events feed its input, and frame() asks the app first, then runs the engine
 * and presents the result. shutdown() lets the app finish while the engine still exists, then
 * destroys it.
 */
#include "engine/runtime/Runtime.h"

#include "engine/debug/DebugDraw.h"
#include "engine/runtime/Platform.h"

namespace engine {

Runtime::Runtime(Platform& platform, EngineConfig config, App& app)
    : platform_(platform), config_(std::move(config)), app_(app) {}

Runtime::~Runtime() { (void)shutdown(); }

bool Runtime::init() {
    engine_ = std::make_unique<Engine>(platform_, config_);
    started_ = app_.init(*engine_);
    return started_;
}

void Runtime::event(const PlatformEvent& e) {
    using Kind = PlatformEvent::Kind;
    // Noted before the engine check, so a quit that arrives ahead of init() still stops the first
    // frame.
    if (e.kind == Kind::Quit) quit_ = true;
    if (!engine_) return;
    Input& input = engine_->input();
    switch (e.kind) {
        case Kind::PointerDown: input.pointerDown(e.finger, e.position); break;
        case Kind::PointerMove: input.pointerMove(e.finger, e.position); break;
        case Kind::PointerUp: input.pointerUp(e.finger, e.position); break;
        case Kind::CancelAllPointers: input.pointerCancelAll(); break;
        case Kind::ToggleDebugView: engine_->debugDraw().toggle(); break;
        case Kind::Back: input.backKey(); break;
        case Kind::Quit: break;
    }
}

bool Runtime::frame() {
    if (!engine_ || !started_ || quit_) return false;
    if (!app_.beforeFrame(*engine_)) return false;
    engine_->frame(platform_.frameSeconds());
    platform_.present();
    return true;
}

int Runtime::shutdown() {
    // A repeated call, such as the destructor's, returns the stored code without shutting the app
    // down twice.
    if (!engine_) return exitCode_;
    exitCode_ = app_.shutdown(*engine_);
    engine_.reset();
    return exitCode_;
}

}  // namespace engine
