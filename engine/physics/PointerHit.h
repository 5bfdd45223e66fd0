#pragma once
// The pointer hit test of the game: which object is under the pointer (or a screen point). The
// screen point becomes a world point through the main camera at the camera's plane, and the physics
// world answers with the one collider on top there (see PhysicsWorld::overlapPoint).

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Scene;
class SceneObject;

// The collider on top under a screen point (pixels, bottom-left origin); nullptr when nothing is
// there or the scene has no main camera or no physics world.
[[nodiscard]] Collider2D* colliderAtScreenPoint(const Scene& scene, Vec2 screenPixels);
// The object owning the collider on top under the pointer's position; nullptr as above, or when the
// scene has no Input system.
[[nodiscard]] SceneObject* pointerHit(const Scene& scene);

}  // namespace engine
