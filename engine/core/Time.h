#pragma once
// Frame time of a scene. The frame loop advances it once per frame; components read it.

namespace engine {

struct Time {
    float deltaTime = 1.0f / 60.0f;       // seconds since the previous frame (clamped to maxDelta)
    float time = 0;                        // seconds since the scene started, sum of deltaTime
    float fixedDeltaTime = 1.0f / 60.0f;  // the step of headless runs
    float maxDelta = 0.1f;                // a long stall never becomes one huge step
    long frameCount = 0;                   // frames begun

    // Starts a frame that lasted `seconds` (clamped into [0, maxDelta]).
    void advance(float seconds);
};

}  // namespace engine
