#pragma once
// The timer shared by the ambient animations: the frame's delta time accumulates in `nextTime`; once
// it reaches `interval` the caller acts and the timer starts again from 0.

namespace game {

// Adds deltaTime to nextTime; true (and nextTime back to 0) when it has reached interval.
[[nodiscard]] inline bool timerElapsed(float& nextTime, float interval, float deltaTime) {
    nextTime += deltaTime;
    if (nextTime < interval) return false;
    nextTime = 0;
    return true;
}

}  // namespace game
