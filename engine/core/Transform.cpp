/*
 * Converts points, rotations and scales between an object's local space and the world by recursing
 * through the parents; no world value is stored here. Setters of world values turn them into the
 * parent's space first and keep only local values. Each change takes a new stamp, by which caches
 * elsewhere can tell that a placement moved. Changing the parent passes ownership of the object
 * from one list of the tree to another.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Scale, then rotation, then translation at each level. Unrotated, with scale 2 and position 10,
// local x 3 becomes 16 in the parent's space.
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = localRotation_.rotate(local.scaled(localScale_)) + localPosition_;
    Transform* up = parent();
    return up ? up->transformPoint(p) : p;
}

// Undoes transformPoint from the root down, in the reverse order at each level: x 16 gives (16 -
// 10) / 2 = 3.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Transform* up = parent();
    Vec3 inParent = up ? up->inverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.inverse().rotate(inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 rather than an infinity or NaN that would
    // spread into stored positions.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

// The object's own rotation and scale do not move its origin, so only the parents' transforms
// apply.
Vec3 Transform::position() const {
    Transform* up = parent();
    return up ? up->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    Transform* up = parent();
    localPosition_ = up ? up->inverseTransformPoint(world) : world;
    touch();
}

Quat Transform::rotation() const {
    Transform* up = parent();
    return up ? (up->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat world) {
    Transform* up = parent();
    localRotation_ = up ? (up->rotation().inverse() * world).normalized() : world.normalized();
    touch();
}

Vec3 Transform::lossyScale() const {
    Transform* up = parent();
    return up ? up->lossyScale().scaled(localScale_) : localScale_;
}

void Transform::rotate(Vec3 eulerDegrees) {
    localRotation_ = (localRotation_ * Quat::euler(eulerDegrees)).normalized();
    touch();
}

// Stamps come from one growing counter, so a change anywhere up the chain exceeds all earlier
// ones: own stamp 5 under a parent stamped 9 gives 9.
uint64_t Transform::placementStamp() const {
    uint64_t newest = stamp_;
    for (const Transform* up = parent(); up; up = up->parent())
        newest = std::max(newest, up->stamp_);
    return newest;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    SceneObject* target = newParent ? &newParent->object() : nullptr;
    if (target == owner_.parent()) return;
    for (SceneObject* p = target; p; p = p->parent())
        if (p == &owner_) return;  // would make the object its own ancestor

    // Read before detaching, since these walk the old parents.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    Scene& scene = owner_.scene();
    // This pointer alone owns the object between the two lists; returning early after a successful
    // detach would free it.
    std::unique_ptr<SceneObject> self =
        owner_.parent() ? owner_.parent()->detachChild(owner_) : scene.detachRoot(owner_);
    if (!self) return;
    touch();  // the world placement follows the new parent even when the local values stay
    bool wasActive = owner_.activeInHierarchy();
    if (target)
        target->attachChild(std::move(self), target->childCount());
    else
        scene.attachRoot(std::move(self), scene.roots().size());

    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 parentScale = target ? target->transform().lossyScale() : Vec3::one();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // A world scale of 6 under a parent scale of 2 is stored as 3. The direct write needs no
        // touch(), as setRotation has just taken a stamp.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) owner_.notifyActivation(nowActive);
}

}  // namespace engine
