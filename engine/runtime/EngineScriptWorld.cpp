/*
 * Turns the names and world points of a script into screen points, and feeds its touches to the
 * engine's Input as finger 0. An object is looked up by name first; its point then comes from its
 * canvas when it is an interface element, or else from its collider or position through the main
 * camera. A missing object, canvas or camera gives nullopt. Input calls only record the event, and
 * the game reacts to it when the engine runs a frame.
 */
#include "engine/runtime/EngineScriptWorld.h"

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Canvas* canvasOf(SceneObject& o) {
    Canvas* found = nullptr;
    for (SceneObject* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) found = c;  // the outermost canvas draws the tree
    return found;
}

}  // namespace

std::optional<Vec2> screenPointOfElement(SceneObject& element) {
    auto* rect = element.getComponent<RectTransform>();
    Canvas* canvas = canvasOf(element);
    if (!rect || !canvas) return std::nullopt;
    // Grids place their cells when canvases are laid out; a run that draws nothing has not done it.
    layoutCanvases(element.scene());
    return canvas->worldToScreen().apply(rect->worldCenter().xy());
}

SceneObject* EngineScriptWorld::findActive(const std::string& name) const {
    SceneObject* found = nullptr;
    engine_.scene().forEachObject([&](SceneObject& o) {
        // The callback cannot end the walk, so the test of `found` keeps the first match when
        // several objects share the name.
        if (!found && o.name == name && o.activeInHierarchy() && !o.destroyPending()) found = &o;
    });
    return found;
}

std::optional<Vec2> EngineScriptWorld::worldToScreen(Vec2 world) const {
    Camera* cam = engine_.scene().mainCamera();
    if (!cam) return std::nullopt;
    return cam->worldToScreen(Vec3(world)).xy();
}

std::optional<Vec2> EngineScriptWorld::worldPointOfObject(const std::string& name) const {
    SceneObject* o = findActive(name);
    if (!o) return std::nullopt;
    // The bounds may lie away from the object's position, so an active collider gives the point to
    // touch; a disabled one is passed over for the position.
    if (auto* c = o->getComponent<Collider2D>(); c && c->isActiveAndEnabled()) return c->bounds().center();
    return o->transform().position().xy();
}

std::optional<Vec2> EngineScriptWorld::screenPointOfObject(const std::string& name) const {
    SceneObject* o = findActive(name);
    if (!o) return std::nullopt;
    // Having a collider, even a disabled one, marks a world object. Without one the canvas is
    // tried first, and an object on no canvas falls through to the camera.
    if (o->getComponent<Collider2D>() == nullptr)
        if (auto p = screenPointOfElement(*o)) return p;  // an interface element
    auto w = worldPointOfObject(name);
    return w ? worldToScreen(*w) : std::nullopt;
}

std::optional<Vec2> EngineScriptWorld::screenPointOfBinding(const std::string& operation) const {
    std::optional<Vec2> point;
    engine_.scene().forEachObject([&](SceneObject& o) {
        if (point || !o.activeInHierarchy()) return;
        auto* button = o.getComponent<Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
        for (const auto& op : button->clickOperations)
            if (op == operation) {
                // Stays empty when the button is on no canvas, and the walk then goes on to the
                // next button with this operation.
                point = screenPointOfElement(o);
                return;
            }
    });
    return point;
}

void EngineScriptWorld::pointerDown(Vec2 screen) {
    last_ = screen;
    engine_.input().pointerDown(0, screen);
}

void EngineScriptWorld::pointerMove(Vec2 screen) {
    last_ = screen;
    engine_.input().pointerMove(0, screen);
}

void EngineScriptWorld::backKey() {
    engine_.input().backKey();
}

void EngineScriptWorld::pointerUp(Vec2 screen) {
    last_ = screen;
    engine_.input().pointerUp(0, screen);
}

bool EngineScriptWorld::screenshot(const std::string& file) { return engine_.screenshot(file); }

// Reseeds the same generator that the Engine constructor seeds from its config.
void EngineScriptWorld::seedRandom(uint64_t seed) { Random::seed(seed); }

}  // namespace engine
