#pragma once
// PhysicsWorld: the scene's 2D colliders, the trigger events between them and the point queries.
// One per scene: constructing it installs it as the scene's system (scene.system<PhysicsWorld>())
// and takes in the colliders already live; it must be destroyed before its scene.
//
// Trigger events (step(), frame step 3):
// - A pair of live colliders (enabled, object active in the hierarchy, not on the same object) of
//   which at least one is a trigger raises an event in the step where it starts to overlap, and again
//   only after a step that saw it apart. Two plain colliders raise nothing.
// - A collider that leaves the world (disabled, deactivated, destroyed) forgets its pairs: if it
//   comes back while overlapping, the pair raises again at the next step.
// - An event calls onTriggerEnter(other) on every enabled component of both objects, each side
//   receiving the other collider; the collider that joined the world first is told first.
// - The step gathers every new pair first, then dispatches them in a fixed order: by the join order
//   of the earlier collider of the pair, then of the later. Handlers may switch things off:
//   a pair is skipped when, by its turn, either collider has left the world or its object is being
//   destroyed; within a pair the second object is still told unless it was itself switched off or
//   destroyed; a component switched off by an earlier handler receives nothing more.
//
// How a step stays cheap (ColliderShapes): world shapes are kept between steps and built again only
// for colliders whose placement or shape changed; a pair of two unchanged colliders keeps what the
// last step found, so only the changed colliders are tested, each against the triggers (and, for a
// trigger, the solids) in its grid cells. A step where nothing moved costs a few comparisons per
// collider and per overlapping pair.
//
// Point queries count triggers too. Among several colliders under a point the one drawn on top
// wins: highest sorting key (installed by the renderer's owner; 0 by default), then the nearest
// (smallest) world z, then the object last in hierarchy order, then the collider last on its object.
// They read the same kept shapes, built again first where something moved.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShapes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class Scene;
class SceneObject;

class PhysicsWorld {
public:
    // The drawing order of an object (higher is drawn later, on top).
    using SortingKey = std::function<int(const SceneObject&)>;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Frame step 3: finds the trigger pairs that started to overlap and raises their events.
    void step();

    // The collider drawn on top under a world point, or nullptr.
    [[nodiscard]] Collider2D* overlapPoint(Vec2 world) const;
    // Every collider under a world point, the one on top first.
    [[nodiscard]] std::vector<Collider2D*> overlapPointAll(Vec2 world) const;

    // Installs how point queries read an object's drawing order (an empty function: 0 for all).
    void setSortingKey(SortingKey key) { sortingKey_ = std::move(key); }

    // Colliders taking part now.
    [[nodiscard]] size_t colliderCount() const { return shapes_.size(); }

private:
    friend class Collider2D;
    // Two overlapping colliders by slot, the one that joined first in `first`.
    struct Pair {
        uint64_t key;  // earlier serial in the high half, later in the low half
        uint32_t first, second;
    };
    struct Entered {
        Ref<Collider2D> first, second;
    };

    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    [[nodiscard]] bool live(const Collider2D* collider) const;
    // Builds again what moved or changed, and marks the slots that joined or left the live set since
    // the last step as changed.
    void refreshAndUpdateLiveness();
    // This step's overlapping pairs into pairs_ and the new ones into entered_.
    void gatherOverlaps();
    [[nodiscard]] bool unchangedAndLive(uint32_t slot, uint32_t serial) const;
    void testChanged(uint32_t slot);
    void dispatch(const Entered& pair);
    void deliver(SceneObject& receiver, Collider2D& other);
    void collectUnder(Vec2 world, std::vector<Collider2D*>& out) const;

    Scene& scene_;
    uint32_t nextSerial_ = 1;
    SortingKey sortingKey_;
    bool stepping_ = false;
    mutable ColliderShapes shapes_;  // point queries refresh it too

    // Kept between steps so that steady frames do not allocate.
    std::vector<Pair> pairs_;  // the last step's overlapping pairs, by key
    std::vector<Pair> kept_, fresh_, merged_;
    std::vector<Entered> entered_;
    std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
