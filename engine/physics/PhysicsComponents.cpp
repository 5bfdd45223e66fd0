/*
 * Fills the given registry with the abstract collider base and its three concrete shapes, each
 * under its own class name.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<Collider2D>("Collider2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace engine
