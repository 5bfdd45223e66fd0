/*
 * Puts scene objects and their colliders in place with one call each and turns trigger events into
 * text that a test can compare. A test places an object, adds a collider to it and then a
 * TriggerLog that points at the test's own list. When the physics world is stepped, the log
 * appends to that list.
 */
#pragma once
// Small builders for physics tests: objects with colliders placed in code, and a component that
// writes down every trigger event it receives.

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

#include <string>
#include <vector>

namespace engine::test {

struct Placement {
    Vec3 position{};
    float rotationZ = 0;  // degrees
    Vec3 scale = Vec3::one();
};

inline SceneObject& placed(Scene& scene, const std::string& name, const Placement& at, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(at.position);
    o.transform().setLocalEulerAngles({0, 0, at.rotationZ});
    o.transform().setLocalScale(at.scale);
    return o;
}

inline BoxCollider2D& addBox(SceneObject& o, Vec2 size, bool trigger = false, Vec2 offset = {}) {
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    c.offset = offset;
    return c;
}

inline CircleCollider2D& addCircle(SceneObject& o, float radius, bool trigger = false, Vec2 offset = {}) {
    auto& c = o.addComponent<CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = trigger;
    c.offset = offset;
    return c;
}

inline PolygonCollider2D& addPolygon(SceneObject& o, std::vector<Vec3> points, bool trigger = false) {
    auto& c = o.addComponent<PolygonCollider2D>();
    c.points = std::move(points);
    c.isTrigger = trigger;
    return c;
}

// Writes "receiver<other" for every trigger event.
class TriggerLog : public Component {
public:
    // Borrowed from the test, so the list must live as long as events can arrive. While it is
    // null, events are dropped.
    std::vector<std::string>* out = nullptr;
    // The receiver's name comes first: when a and b meet, a's log writes "a<b" and b's log writes
    // "b<a".
    void onTriggerEnter(Collider2D& other) override {
        if (out) out->push_back(name() + "<" + other.object().name);
    }
};

}  // namespace engine::test
