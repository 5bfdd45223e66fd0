/*
 * Two lookups, the pointer's built on the screen point's. Each gives up with nullptr at the first
 * missing piece, so a scene without input, camera or physics world simply has nothing under the
 * pointer.
 */
#include "engine/physics/PointerHit.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D* colliderAtScreenPoint(const Scene& scene, Vec2 screenPixels) {
    const PhysicsWorld* world = scene.system<PhysicsWorld>();
    const Camera* camera = scene.mainCamera();
    if (!world || !camera) return nullptr;
    // Only x and y go on, since the overlap test is flat.
    return world->overlapPoint(camera->screenToWorld(screenPixels).xy());
}

SceneObject* pointerHit(const Scene& scene) {
    const Input* input = scene.system<Input>();
    if (!input) return nullptr;
    Collider2D* hit = colliderAtScreenPoint(scene, input->pointerPosition());
    return hit ? &hit->object() : nullptr;
}

}  // namespace engine
