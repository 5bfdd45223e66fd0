#pragma once
// EventSystem: follows the first touch over the interface and sends pointer events (see
// PointerHandler) to the element under it. One scene system (scene.setSystem(&events)); the frame
// loop calls update() right after the input step, so handlers run before the frame's updates.
//
// Under the pointer is the topmost graphic that accepts raycasts (raycastTarget), inside every mask
// above it: canvases in drawing order (sort order, then hierarchy order), and within a canvas the
// last drawn. The events go to that graphic's object, or to the nearest object above it that has a
// PointerHandler component, so a button's label does not hide the button; a topmost graphic with no
// handler anywhere above it catches the touch for nobody (a popup's backdrop over the buttons below).
// An active ModalLayer covers everything drawn before it: nothing under a popup hears a touch.
// The event system only reports; the engine keeps touches from the world while a ModalLayer stands.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Scene;

class EventSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // Frame step: follows the first touch of the scene's Input system.
    void update();
    // The same for a runtime that brings its own pointer: this frame's first touch, or nullopt
    // when no finger is down. A touch that disappears without ending counts as cancelled.
    void process(const std::optional<Touch>& touch);

    // The topmost raycast target under a screen point that no popup layer covers, or nullptr.
    [[nodiscard]] SceneObject* raycast(Vec2 screenPixels) const;
    // The object that gets the pointer events for a hit: the hit or the nearest parent with a handler.
    [[nodiscard]] static SceneObject* handlerFor(SceneObject* hit);

    // The element the current touch began on, and the one it is over (nullptr when none).
    [[nodiscard]] SceneObject* pressed() const { return pressed_.get(); }
    [[nodiscard]] SceneObject* hovered() const { return hovered_.get(); }
    // True while the first touch is over an interface element that accepts raycasts.
    [[nodiscard]] bool isPointerOverInterface() const { return overInterface_; }

private:
    enum class Kind { Down, Up, Enter, Exit, Click };
    void send(SceneObject* target, Kind kind, const PointerEvent& event);
    void setHovered(SceneObject* target, const PointerEvent& event);
    void release(const Touch& touch, bool clicked);

    Scene& scene_;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> hovered_;
    std::optional<int> finger_;  // the finger followed, while it is down
    bool overInterface_ = false;
    mutable std::vector<Canvas*> canvases_;
};

}  // namespace engine
