#pragma once
// PointerHandler: what a component implements (beside Component) to hear the event system about the
// first touch over its interface element:
//   down   the touch began on the element;
//   up     the touch that began on the element ended, wherever it ended (also when cancelled);
//   enter  the touch came onto the element (sent before down when a touch begins on it);
//   exit   the touch left the element, or ended (sent after up and click);
//   click  the touch began and ended on the element.
// A component hears only while it is active and enabled.

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct PointerEvent {
    Vec2 position;                  // screen pixels, bottom-left origin
    int fingerId = 0;
    SceneObject* pressed = nullptr; // the element the touch began on, if any
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    virtual void onPointerEnter(const PointerEvent& /*event*/) {}
    virtual void onPointerExit(const PointerEvent& /*event*/) {}
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
};

}  // namespace engine
