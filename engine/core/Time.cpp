/*
 * Moves a scene's clock on by the clamped frame length; with the default limit a three-second
 * stall adds 0.1 s.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::advance(float seconds) {
    deltaTime = std::clamp(seconds, 0.0f, maxDelta);
    time += deltaTime;
    ++frameCount;
}

}  // namespace engine
