#pragma once
// Placement of a scene object: local position, rotation and scale, and the world placement derived
// through its parents. Every scene object has exactly one Transform, owned by the object.

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    [[nodiscard]] SceneObject& object() const { return owner_; }
    [[nodiscard]] Transform* parent() const;

    // Local placement, relative to the parent.
    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    [[nodiscard]] Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::euler(degrees);
        touch();
    }

    // World placement.
    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 world);
    [[nodiscard]] Quat rotation() const;
    void setRotation(Quat world);
    // Euler angles of the world rotation, each in [0, 360).
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The product of the scales up the parent chain (exact without rotations in between).
    [[nodiscard]] Vec3 lossyScale() const;

    // Turns by Euler angles in degrees relative to the current local rotation (local = local * turn),
    // as a real engine composes turns: the stored quaternion follows the path taken.
    void rotate(Vec3 eulerDegrees);

    // Point and direction conversions between this object's local space and the world.
    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;

    // Moves the object under a new parent (nullptr: the scene root). keepWorld keeps its world
    // placement; otherwise its local values stay and the world placement follows the new parent.
    void setParent(Transform* parent, bool keepWorld = true);

    // Change stamps, for caches of world placement (collider shapes): every change of the local
    // placement or of the parent takes a new stamp from one counter that only grows (main thread
    // only, like the objects themselves), so a stamp is never seen twice.
    [[nodiscard]] uint64_t changeStamp() const { return stamp_; }
    // The newest stamp of this transform and its parents: it moves whenever the world placement may
    // have changed.
    [[nodiscard]] uint64_t placementStamp() const;

private:
    void touch() { stamp_ = ++lastStamp_; }

    static inline uint64_t lastStamp_ = 0;
    SceneObject& owner_;
    uint64_t stamp_ = ++lastStamp_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
};

}  // namespace engine
