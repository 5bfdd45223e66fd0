#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine {
namespace {

bool beingDestroyed(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->destroyPending()) return true;
    return false;
}

// Active in the hierarchy and not being destroyed, in one walk up the parents.
bool activeAndStaying(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->activeSelf() || o->destroyPending()) return false;
    return true;
}

uint64_t pairKey(uint32_t earlier, uint32_t later) {
    return (uint64_t{earlier} << 32) | later;
}
uint32_t earlierOf(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
uint32_t laterOf(uint64_t key) {
    return static_cast<uint32_t>(key);
}

bool byKey(const auto& a, const auto& b) {
    return a.key < b.key;
}

// Where a collider stands in the drawing order, for choosing the one on top.
struct DrawRank {
    Collider2D* collider;
    int sortingKey;
    float z;
    size_t hierarchyIndex;
    size_t componentIndex;
};

bool drawnAbove(const DrawRank& a, const DrawRank& b) {
    if (a.sortingKey != b.sortingKey) return a.sortingKey > b.sortingKey;
    if (a.z != b.z) return a.z < b.z;  // the camera looks along +z: smaller z is nearer
    // Hierarchy order is depth first, parents before children: a later object is drawn later.
    if (a.hierarchyIndex != b.hierarchyIndex) return a.hierarchyIndex > b.hierarchyIndex;
    return a.componentIndex > b.componentIndex;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    scene_.setSystem<PhysicsWorld>(this);
    // Colliders made before the world existed join it now, in hierarchy order.
    for (Collider2D* collider : scene_.componentsOf<Collider2D>())
        if (collider->isActiveAndEnabled()) add(*collider);
}

PhysicsWorld::~PhysicsWorld() {
    for (uint32_t i = 0; i < shapes_.slotCount(); ++i)
        if (Collider2D* c = shapes_[i].collider) c->world_ = nullptr;
    scene_.setSystem<PhysicsWorld>(nullptr);
}

void PhysicsWorld::add(Collider2D& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    collider.serial_ = nextSerial_++;
    collider.worldSlot_ = shapes_.add(collider, collider.serial_);
}

void PhysicsWorld::remove(Collider2D& collider) {
    if (collider.world_ != this) return;
    shapes_.remove(collider.worldSlot_);
    collider.world_ = nullptr;
}

bool PhysicsWorld::live(const Collider2D* collider) const {
    return collider && collider->world_ == this && collider->enabled() && activeAndStaying(collider->object());
}

void PhysicsWorld::step() {
    if (stepping_) {
        log("PHYSICS: step() called from a trigger handler; ignored");
        return;
    }
    stepping_ = true;
    refreshAndUpdateLiveness();
    gatherOverlaps();
    for (const Entered& pair : entered_)
        dispatch(pair);
    stepping_ = false;
}

void PhysicsWorld::refreshAndUpdateLiveness() {
    // One pass, so that each collider's object and parents are read once per step.
    for (uint32_t i = 0; i < shapes_.slotCount(); ++i) {
        ColliderShapes::Slot& slot = shapes_[i];
        if (!slot.collider) continue;
        shapes_.refresh(i);
        bool now = live(slot.collider);
        if (now != slot.live) slot.changed = true;
        slot.live = now;
    }
}

bool PhysicsWorld::unchangedAndLive(uint32_t index, uint32_t serial) const {
    const ColliderShapes::Slot& slot = shapes_[index];
    return slot.serial == serial && slot.live && !slot.changed;
}

void PhysicsWorld::gatherOverlaps() {
    // A pair of two colliders that neither moved nor changed overlaps as it did in the last step.
    kept_.clear();
    for (const Pair& pair : pairs_)
        if (unchangedAndLive(pair.first, earlierOf(pair.key)) &&
            unchangedAndLive(pair.second, laterOf(pair.key)))
            kept_.push_back(pair);

    fresh_.clear();
    for (uint32_t i = 0; i < shapes_.slotCount(); ++i) {
        const ColliderShapes::Slot& slot = shapes_[i];
        if (slot.collider && slot.live && slot.changed && slot.filed) testChanged(i);
    }
    for (uint32_t i = 0; i < shapes_.slotCount(); ++i)
        shapes_[i].changed = false;
    std::sort(fresh_.begin(), fresh_.end(), byKey<Pair, Pair>);

    // New pairs are those the last step did not see; both lists are sorted by key.
    entered_.clear();
    auto was = pairs_.begin();
    for (const Pair& pair : fresh_) {
        while (was != pairs_.end() && was->key < pair.key)
            ++was;
        if (was == pairs_.end() || was->key != pair.key)
            entered_.push_back({shapes_[pair.first].collider, shapes_[pair.second].collider});
    }
    merged_.clear();
    std::merge(kept_.begin(), kept_.end(), fresh_.begin(), fresh_.end(), std::back_inserter(merged_),
               byKey<Pair, Pair>);
    pairs_.swap(merged_);
}

void PhysicsWorld::testChanged(uint32_t index) {
    const ColliderShapes::Slot& a = shapes_[index];
    // A solid meets triggers only; a trigger meets both.
    shapes_.forEachNear(a.shape.bounds, a.isTrigger, [&](uint32_t other) {
        const ColliderShapes::Slot& b = shapes_[other];
        if (other == index || !b.live) return;
        if (b.changed && b.serial < a.serial) return;  // both changed: tested in b's turn
        if (&a.collider->object() == &b.collider->object()) return;
        if (!ShapeBuffer::shapesOverlap(a.parts, a.shape, b.parts, b.shape)) return;
        bool aFirst = a.serial < b.serial;
        const ColliderShapes::Slot& first = aFirst ? a : b;
        const ColliderShapes::Slot& second = aFirst ? b : a;
        fresh_.push_back(
            {pairKey(first.serial, second.serial), aFirst ? index : other, aFirst ? other : index});
    });
}

void PhysicsWorld::dispatch(const Entered& pair) {
    Collider2D* first = pair.first.get();
    Collider2D* second = pair.second.get();
    if (!live(first) || !live(second)) return;
    deliver(first->object(), *second);
    deliver(second->object(), *first);
}

void PhysicsWorld::deliver(SceneObject& receiver, Collider2D& other) {
    // Handlers may add components or switch things off: walk a snapshot and check each one.
    receivers_.clear();
    for (const auto& c : receiver.components())
        receivers_.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers_) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled() && !beingDestroyed(receiver)) c->onTriggerEnter(other);
    }
}

void PhysicsWorld::collectUnder(Vec2 world, std::vector<Collider2D*>& out) const {
    shapes_.refresh();
    shapes_.forEachNear({world, world}, true, [&](uint32_t index) {
        const ColliderShapes::Slot& slot = shapes_[index];
        if (live(slot.collider) && slot.parts.contains(slot.shape, world)) out.push_back(slot.collider);
    });
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 world) const {
    std::vector<Collider2D*> under;
    collectUnder(world, under);
    if (under.size() < 2) return under;

    std::vector<DrawRank> ranks;
    ranks.reserve(under.size());
    for (Collider2D* c : under) {
        const SceneObject& o = c->object();
        DrawRank r{c, sortingKey_ ? sortingKey_(o) : 0, o.transform().position().z, scene_.hierarchyIndex(o),
                   0};
        const auto& components = o.components();
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() == c) r.componentIndex = i;
        ranks.push_back(r);
    }
    std::sort(ranks.begin(), ranks.end(), drawnAbove);
    for (size_t i = 0; i < ranks.size(); ++i)
        under[i] = ranks[i].collider;
    return under;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 world) const {
    std::vector<Collider2D*> under = overlapPointAll(world);
    return under.empty() ? nullptr : under.front();
}

}  // namespace engine
