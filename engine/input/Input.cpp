#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Cancelled: return "Cancelled";
    }
    return "?";
}

void Input::pointerDown(int fingerId, Vec2 screenPixels) { queue(fingerId, {EventKind::Down, screenPixels}); }
void Input::pointerMove(int fingerId, Vec2 screenPixels) { queue(fingerId, {EventKind::Move, screenPixels}); }
void Input::pointerUp(int fingerId, Vec2 screenPixels) { queue(fingerId, {EventKind::Up, screenPixels}); }
void Input::pointerCancel(int fingerId) { queue(fingerId, {EventKind::Cancel, {}}); }

void Input::pointerCancelAll() {
    // Fingers with only hover moves queued ignore the cancel; the others end with it.
    for (Finger& f : fingers_) queue(f.id, {EventKind::Cancel, {}});
}

Input::Finger& Input::finger(int fingerId) {
    for (Finger& f : fingers_)
        if (f.id == fingerId) return f;
    Finger& added = fingers_.emplace_back();
    added.id = fingerId;
    return added;
}

void Input::queue(int fingerId, Event event) {
    Finger& f = finger(fingerId);
    // Moves between two frames are reported as one, so only the latest position of a run matters.
    if (event.kind == EventKind::Move && !f.pending.empty() && f.pending.back().kind == EventKind::Move) {
        f.pending.back().position = event.position;
        return;
    }
    f.pending.push_back(event);
}

void Input::beginFrame() {
    backPressed_ = std::exchange(backQueued_, false);
    for (Finger& f : fingers_) advance(f);
    std::erase_if(fingers_, [](const Finger& f) { return !f.down && f.pending.empty(); });
    // Touches are listed in the order they began; fingers without a touch go last.
    std::sort(fingers_.begin(), fingers_.end(), [](const Finger& a, const Finger& b) {
        if (a.down != b.down) return a.down;
        return a.down ? a.beganOrder < b.beganOrder : a.id < b.id;
    });
    touches_.clear();
    for (const Finger& f : fingers_)
        if (f.down) touches_.push_back(f.touch);
}

void Input::advance(Finger& f) {
    if (f.down && (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Cancelled))
        f.down = false;  // an ended touch is listed for one frame only
    if (f.down) {
        advanceLiveTouch(f);
        return;
    }
    size_t used = 0;
    while (used < f.pending.size()) {
        const Event e = f.pending[used++];
        if (e.kind == EventKind::Move) {
            hoverPosition_ = e.position;
        } else if (e.kind == EventKind::Down) {
            f.down = true;
            f.touch = {f.id, e.position, {}, TouchPhase::Began};
            f.beganOrder = nextBeganOrder_++;
            break;  // the events after the press wait for the next frames
        }
        // An up or cancel of a finger that is not down has nothing to end.
    }
    f.pending.erase(f.pending.begin(), f.pending.begin() + static_cast<long>(used));
}

void Input::advanceLiveTouch(Finger& f) {
    const Vec2 previous = f.touch.position;
    Vec2 position = previous;
    TouchPhase phase = TouchPhase::Stationary;
    size_t used = 0;
    if (!f.pending.empty()) {
        const Event& e = f.pending.front();
        switch (e.kind) {
            case EventKind::Move:
                position = e.position;  // runs of moves were merged when queued
                used = 1;
                phase = position == previous ? TouchPhase::Stationary : TouchPhase::Moved;
                break;
            case EventKind::Up:
                position = e.position;
                used = 1;
                phase = TouchPhase::Ended;
                break;
            case EventKind::Cancel:
                used = 1;
                phase = TouchPhase::Cancelled;
                break;
            case EventKind::Down:
                // The platform lost a release: end this touch, the press begins anew next frame.
                phase = TouchPhase::Ended;
                break;
        }
    }
    f.pending.erase(f.pending.begin(), f.pending.begin() + static_cast<long>(used));
    f.touch.position = position;
    f.touch.deltaPosition = position - previous;
    f.touch.phase = phase;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) hoverPosition_ = position;
}

const Touch& Input::touch(int index) const {
    assert(index >= 0 && index < touchCount() && "Input::touch: index out of range; check touchCount() first");
    static const Touch none{-1, {}, {}, TouchPhase::Cancelled};
    return index >= 0 && index < touchCount() ? touches_[static_cast<size_t>(index)] : none;
}

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Vec2 Input::pointerPosition() const { return touches_.empty() ? hoverPosition_ : touches_.front().position; }

bool Input::isPointerDown() const {
    if (touches_.empty()) return false;
    TouchPhase p = touches_.front().phase;
    return p == TouchPhase::Began || p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

}  // namespace engine
