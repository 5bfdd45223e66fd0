#pragma once
// Collider2D: the base of the 2D colliders, a component on any scene object. A collider takes part
// in the physics world while it is enabled and its object is active in the hierarchy: it joins the
// scene's PhysicsWorld on enable and leaves it on disable and destroy. It is placed by its object's
// transform, parents' rotation and scale included; no forces move it.
//
// A pair of colliders of which at least one is a trigger raises onTriggerEnter on the components of
// both objects when the two start to overlap (see PhysicsWorld).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Geometry2D.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
public:
    ~Collider2D() override;  // leaves the world on any path to destruction

    bool isTrigger = false;
    Vec2 offset;  // centre of the shape in the object's local plane

    // The world axis-aligned box around the shape, also while the collider is disabled.
    [[nodiscard]] Rect bounds() const;
    // True when a world point lies inside the shape (edges included).
    [[nodiscard]] bool overlapPoint(Vec2 world) const;
    // True when the shapes of two colliders overlap now (whether either takes part in physics or not).
    [[nodiscard]] bool overlaps(const Collider2D& other) const;
    // True while the collider takes part in the physics world.
    [[nodiscard]] bool inWorld() const { return world_ != nullptr; }

    // The world shape of this collider, its polygon parts written into `buffer`.
    [[nodiscard]] virtual WorldShape worldShape(ShapeBuffer& buffer) const = 0;

    // What the shape is made of besides the transform: the physics world keeps a collider's world
    // shape until these or its object's placement change.
    struct ShapeInputs {
        Vec2 offset;
        Vec2 extent;            // a box's size; a circle's radius in x
        uint64_t revision = 0;  // a polygon's points: counts up whenever they change
        bool operator==(const ShapeInputs&) const = default;
    };
    [[nodiscard]] virtual ShapeInputs shapeInputs() const = 0;

    void onEnable() final;
    void onDisable() final;

    static void reflect(Reflect<Collider2D>& r);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    uint32_t serial_ = 0;     // order of joining the world: the stable key of trigger events
    uint32_t worldSlot_ = 0;  // place in the world's shape cache
};

}  // namespace engine
