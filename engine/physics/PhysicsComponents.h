#pragma once
// Registration of the physics components with the component registry, so that content files can
// place "Collider2D" fields, "BoxCollider2D", "CircleCollider2D" and "PolygonCollider2D".

namespace engine {

class ComponentRegistry;

// Registers the collider classes (the base first, so that the others can name it).
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
