/*
 * Owns a coroutine's frame and resumes it once the wait stored in its promise is over. `begin`
 * runs first, then `step` once a frame; both return false when the coroutine has finished.
 */
#include "engine/core/Routine.h"

#include <utility>

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::begin() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    return !handle_.done();
}

bool Routine::step(float deltaTime) {
    if (!handle_ || handle_.done()) return false;
    auto& p = handle_.promise();
    if (p.condition) {
        if (!p.condition()) return true;
        p.condition = nullptr;
    } else if (p.framesToWait > 0) {
        // With 2 frames to wait, the first step leaves 1 and returns; the second reaches 0 and
        // resumes.
        if (--p.framesToWait > 0) return true;
    } else if (p.secondsToWait > 0) {
        p.secondsToWait -= deltaTime;
        // A small tolerance: sums of frame deltas must not miss the frame where the time is up.
        if (p.secondsToWait > 1e-5f) return true;
        p.secondsToWait = 0;
    }
    handle_.resume();
    return !handle_.done();
}

}  // namespace engine
