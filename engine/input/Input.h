#pragma once
// Input: the touch list and the pointer, one scene system (scene.setSystem(&input); components reach
// it with scene().system<Input>()).
//
// Coordinates: every position here is in screen pixels with the origin at the BOTTOM LEFT and y
// upward, the convention of Camera::screenToWorld. A platform backend whose window system counts
// from the top left (SDL does) converts before it calls in: y = windowHeight - windowY.
//
// Feeding: the platform backend reports raw pointer events as they arrive (pointerDown/Move/Up with
// a finger id, pointerCancel); they wait in a queue until beginFrame(), the first step of a frame,
// turns them into this frame's touch list. On desktop the left mouse button is finger 0, and mouse
// motion is reported as pointerMove(0, ...) whether the button is held or not.
//
// Phases: each finger reports exactly one phase per frame, so that no phase is lost however fast the
// events came:
//   - a press gives Began (delta zero); presses of a finger that is already down end it first;
//   - while down, the moves since the last frame give one Moved (at the latest position), or
//     Stationary when the finger did not move;
//   - a release gives Ended, a cancel gives Cancelled, in the frame after the moves before it;
//   - an ended or cancelled touch leaves the list in the next frame.
// So a press and release inside one frame give Began, then Ended the frame after; a down-move-up
// inside one frame gives Began, Moved, Ended over three frames.
// Touches are listed in the order they began; touch 0 is the oldest finger still on the screen.
//
// Main thread only: backends call in from the event pump of the frame loop.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// The name of a phase ("Began", ...), for logs and test messages.
[[nodiscard]] const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, bottom-left origin
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Raw events from the platform backend, queued until the next beginFrame().
    void pointerDown(int fingerId, Vec2 screenPixels);
    // A move of a finger that is down; for a finger that is not down it only moves the pointer (hover).
    void pointerMove(int fingerId, Vec2 screenPixels);
    void pointerUp(int fingerId, Vec2 screenPixels);
    // The system took the finger away (a call, the window lost focus): its touch ends as Cancelled.
    void pointerCancel(int fingerId);
    // Cancels every finger that is down or about to be.
    void pointerCancelAll();
    // The back key (Escape on a keyboard, a phone's or browser's back button) was pressed.
    void backKey() { backQueued_ = true; }

    // Frame step 1: turns the queued events into this frame's touch list.
    void beginFrame();

    // This frame's touches.
    [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touch i of this frame, 0 <= i < touchCount().
    [[nodiscard]] const Touch& touch(int index) const;
    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    // This frame's touch of a finger, or nullptr.
    [[nodiscard]] const Touch* findTouch(int fingerId) const;

    // The pointer: touch 0's position while there is a touch, else the last hover or release point.
    [[nodiscard]] Vec2 pointerPosition() const;
    // True while touch 0 is on the screen (phase Began, Moved or Stationary).
    [[nodiscard]] bool isPointerDown() const;
    // True in the frame after a backKey() (presses within one frame count once).
    [[nodiscard]] bool backPressed() const { return backPressed_; }

private:
    enum class EventKind : uint8_t { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        Vec2 position;
    };
    struct Finger {
        int id = 0;
        bool down = false;  // has a touch in the list (any phase)
        Touch touch;
        uint64_t beganOrder = 0;
        std::vector<Event> pending;
    };

    Finger& finger(int fingerId);
    void queue(int fingerId, Event event);
    void advance(Finger& f);
    void advanceLiveTouch(Finger& f);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 hoverPosition_;
    uint64_t nextBeganOrder_ = 0;
    bool backQueued_ = false;
    bool backPressed_ = false;
};

}  // namespace engine
