/*
 * Answers shape queries by building world shapes into a local buffer on each call, so they work
 * without a physics world. Enabling, disabling and destruction keep the membership held in world_.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // Null once onDisable or the world's own destructor has run, so a collider is not removed
    // twice.
    if (world_) world_->remove(*this);
}

Rect Collider2D::bounds() const {
    ShapeBuffer buffer;
    return worldShape(buffer).bounds;
}

bool Collider2D::overlapPoint(Vec2 world) const {
    ShapeBuffer buffer;
    WorldShape shape = worldShape(buffer);
    return buffer.contains(shape, world);
}

bool Collider2D::overlaps(const Collider2D& other) const {
    ShapeBuffer buffer;
    WorldShape mine = worldShape(buffer);
    WorldShape theirs = other.worldShape(buffer);
    return buffer.overlaps(mine, theirs);
}

void Collider2D::onEnable() {
    if (PhysicsWorld* world = scene().system<PhysicsWorld>()) world->add(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->remove(*this);
}

void Collider2D::reflect(Reflect<Collider2D>& r) {
    r.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset);
}

}  // namespace engine
