/*
 * Follows one finger over the interface and turns its touches into pointer events. update picks
 * the touch, process raycasts it and acts on its phase, and setHovered and release decide which
 * events send delivers. The finger, the pressed object and the hovered object are kept between
 * frames until release clears them. Raycasts use the same walk as drawing, so hits follow what is
 * on top.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool hasHandler(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (dynamic_cast<PointerHandler*>(component.get()) && component->isActiveAndEnabled()) return true;
    }
    return false;
}

bool acceptsRaycasts(const SceneObject& object) {
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}

// Edges count as inside. The raycast walks with an identity target map, so clip and point are both
// in screen pixels.
bool inside(const PixelRect& r, Vec2 p) {
    return p.x >= static_cast<float>(r.x) && p.x <= static_cast<float>(r.x + r.width) && p.y >= static_cast<float>(r.y) &&
           p.y <= static_cast<float>(r.y + r.height);
}

}  // namespace

SceneObject* EventSystem::raycast(Vec2 screenPixels) const {
    SceneObject* top = nullptr;
    collectCanvases(scene_, canvases_);
    for (Canvas* canvas : canvases_) {
        walkCanvas(*canvas, Affine2::identity(), [&](const UiElement& e) {
            // A popup layer covers everything drawn before it, wherever the touch is.
            if (const auto* layer = e.object.getComponent<ModalLayer>(); layer && layer->isActiveAndEnabled())
                top = nullptr;
            // Tested after the layer check, so a layer object without a graphic still drops the
            // hits before it.
            if ((!e.rect && &e.object != &e.canvas.object()) || !acceptsRaycasts(e.object)) return;
            if (e.clip && !inside(*e.clip, screenPixels)) return;
            // Brings the point into the element's own space, so turned or scaled elements are
            // tested exactly. Later hits replace earlier ones, which leaves the last drawn.
            if (e.rectangle.contains(e.toPixels.inverse().apply(screenPixels))) top = &e.object;
        });
    }
    return top;
}

SceneObject* EventSystem::handlerFor(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (hasHandler(*o)) return o;
    }
    return nullptr;
}

void EventSystem::send(SceneObject* target, Kind kind, const PointerEvent& event) {
    if (!target) return;
    // A handler may add or destroy components; hold them by Ref for the length of the call.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target->components()) receivers.emplace_back(component.get());
    for (const Ref<Component>& ref : receivers) {
        Component* component = ref.get();
        auto* handler = dynamic_cast<PointerHandler*>(component);
        // A null component casts to a null handler and is skipped. Activity is asked just before
        // the call, so a component disabled by an earlier receiver gets nothing.
        if (!handler || !component->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Down: handler->onPointerDown(event); break;
            case Kind::Up: handler->onPointerUp(event); break;
            case Kind::Enter: handler->onPointerEnter(event); break;
            case Kind::Exit: handler->onPointerExit(event); break;
            case Kind::Click: handler->onPointerClick(event); break;
        }
    }
}

void EventSystem::setHovered(SceneObject* target, const PointerEvent& event) {
    SceneObject* previous = hovered_.get();
    if (previous == target) return;
    // Stored before the events go out, so handlers that ask hovered() see the new object. Exit
    // goes before Enter.
    hovered_ = target;
    send(previous, Kind::Exit, event);
    send(target, Kind::Enter, event);
}

void EventSystem::release(const Touch& touch, bool clicked) {
    SceneObject* target = pressed_.get();
    const PointerEvent event{touch.position, touch.fingerId, target};
    // Cleared before Up is sent: handlers find pressed() null and read the pressed object from the
    // event. The order is Up, Click if any, then Exit.
    pressed_.reset();
    finger_.reset();
    send(target, Kind::Up, event);
    if (clicked && target) send(target, Kind::Click, event);
    setHovered(nullptr, event);
    overInterface_ = false;
}

void EventSystem::process(const std::optional<Touch>& touch) {
    if (!touch) {
        // The followed finger vanished, so the press ends with Up and Exit but no Click, at a
        // default position.
        if (finger_) release({*finger_, {}, {}, TouchPhase::Cancelled}, false);
        return;
    }
    SceneObject* hit = raycast(touch->position);
    SceneObject* target = handlerFor(hit);
    overInterface_ = hit != nullptr;
    PointerEvent event{touch->position, touch->fingerId, pressed_.get()};
    switch (touch->phase) {
        case TouchPhase::Began:
            if (finger_) release(*touch, false);  // a new press without the old one ending
            // Set again because release has just cleared it.
            overInterface_ = hit != nullptr;
            finger_ = touch->fingerId;
            pressed_ = target;
            // The event was built while pressed_ still held the previous press.
            event.pressed = target;
            setHovered(target, event);
            send(target, Kind::Down, event);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Only the hover moves; pressed_ keeps the object the touch began on.
            setHovered(target, event);
            break;
        case TouchPhase::Ended:
            setHovered(target, event);
            // A click needs the touch to end on the object it began on. Pressed on A and lifted
            // over B, A gets Up without Click.
            release(*touch, target && target == pressed_.get());
            break;
        case TouchPhase::Cancelled:
            release(*touch, false);
            break;
    }
}

void EventSystem::update() {
    const Input* input = scene_.system<Input>();
    if (!input) return;
    const Touch* touch = nullptr;
    // A followed finger is looked up by id, and a missing one reaches process as no touch.
    // Otherwise only a touch that is just beginning is taken up, not one already under way.
    if (finger_) {
        touch = input->findTouch(*finger_);
    } else if (input->touchCount() > 0 && input->touch(0).phase == TouchPhase::Began) {
        touch = &input->touch(0);
    }
    if (touch) process(*touch);
    else process(std::nullopt);
}

}  // namespace engine
