#pragma once
// A scene with the interface wired as the runtime wires it: the real Input feeding the event system,
// components registered once, and helpers that build canvases and elements in code.

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

inline void registerComponentsOnce() {
    static const bool registered = [] {
        registerRenderComponents(ComponentRegistry::global());
        registerUiComponents(ComponentRegistry::global());
        return true;
    }();
    (void)registered;
}

// Writes every pointer event it hears as "name:kind".
class EventRecorder : public Component, public PointerHandler {
public:
    std::vector<std::string>* events = nullptr;
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerEnter(const PointerEvent&) override { note("enter"); }
    void onPointerExit(const PointerEvent&) override { note("exit"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }

private:
    void note(const char* kind) {
        if (events) events->push_back(name() + ":" + kind);
    }
};

struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
};

class UiTest : public testing::Test {
protected:
    Scene scene;
    Input input;
    EventSystem events{scene};
    std::vector<std::string> heard;

    UiTest() {
        registerComponentsOnce();
        scene.screen() = {1920, 1080};
        scene.setSystem(&input);
        scene.setSystem(&events);
    }

    SceneObject& canvas(const std::string& name, CanvasMode mode = CanvasMode::Overlay, int sortOrder = 0) {
        SceneObject& o = scene.createObject(name);
        o.addComponent<RectTransform>();
        auto& c = o.addComponent<Canvas>();
        c.mode = mode;
        c.sortOrder = sortOrder;
        c.place();
        return o;
    }

    // An element with a rectangle and, unless `graphic` is off, an image that catches the pointer.
    SceneObject& element(SceneObject& parent, const std::string& name, const Placement& p = {}, bool graphic = true) {
        SceneObject& o = parent.createChild(name);
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = p.anchorMin;
        rect.anchorMax = p.anchorMax;
        rect.pivot = p.pivot;
        rect.sizeDelta = p.size;
        rect.setAnchoredPosition(p.position);
        if (graphic) o.addComponent<UiImage>();
        return o;
    }

    EventRecorder& record(SceneObject& o) {
        auto& r = o.addComponent<EventRecorder>();
        r.events = &heard;
        return r;
    }

    Camera& camera(Vec3 position = {0, 0, -10}, float orthographicSize = 5.4f) {
        SceneObject& o = scene.createObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().setPosition(position);
        auto& c = o.addComponent<Camera>();
        c.orthographicSize = orthographicSize;
        return c;
    }

    // One frame of input: the platform's events, then the event system's step.
    void frame() {
        input.beginFrame();
        events.update();
    }
    void press(Vec2 at) {
        input.pointerDown(0, at);
        frame();
    }
    void move(Vec2 to) {
        input.pointerMove(0, to);
        frame();
    }
    void release(Vec2 at) {
        input.pointerUp(0, at);
        frame();
        frame();  // the ended touch leaves the list
    }
    void tap(Vec2 at) {
        press(at);
        release(at);
    }
};

inline Rect worldRect(RectTransform& r) {
    const auto corners = r.worldCorners();
    Rect out{corners[0].xy(), corners[0].xy()};
    for (const Vec3& c : corners) out = out.merged({c.xy(), c.xy()});
    return out;
}

}  // namespace engine::test
