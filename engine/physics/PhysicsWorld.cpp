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

uint64_t pairKey(uint32_t earlier, uint32_t later) { return (uint64_t{earlier} << 32) | later; }

// Where a collider stands in the drawing order, for choosing the one on top.
struct DrawRank {
    Collider2D* collider;
    int sortingKey;
    float z;
    std::vector<size_t> hierarchyPath;  // sibling indices from the root down
    size_t componentIndex;
};

bool drawnAbove(const DrawRank& a, const DrawRank& b) {
    if (a.sortingKey != b.sortingKey) return a.sortingKey > b.sortingKey;
    if (a.z != b.z) return a.z < b.z;  // the camera looks along +z: smaller z is nearer
    // Hierarchy order is depth first, parents before children: a later path is drawn later.
    if (a.hierarchyPath != b.hierarchyPath) return a.hierarchyPath > b.hierarchyPath;
    return a.componentIndex > b.componentIndex;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    scene_.setSystem<PhysicsWorld>(this);
    // Colliders made before the world existed join it now.
    scene_.forEachObject([this](SceneObject& o) {
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get()); collider && collider->isActiveAndEnabled())
                add(*collider);
    });
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : colliders_) c->world_ = nullptr;
    scene_.setSystem<PhysicsWorld>(nullptr);
}

void PhysicsWorld::add(Collider2D& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    collider.serial_ = nextSerial_++;
    collider.worldIndex_ = static_cast<uint32_t>(colliders_.size());
    colliders_.push_back(&collider);
}

void PhysicsWorld::remove(Collider2D& collider) {
    if (collider.world_ != this) return;
    uint32_t index = collider.worldIndex_;
    colliders_[index] = colliders_.back();
    colliders_[index]->worldIndex_ = index;
    colliders_.pop_back();
    collider.world_ = nullptr;
}

bool PhysicsWorld::live(const Collider2D* collider) const {
    return collider && collider->world_ == this && collider->isActiveAndEnabled() &&
           !beingDestroyed(collider->object());
}

void PhysicsWorld::step() {
    if (stepping_) {
        log("PHYSICS: step() called from a trigger handler; ignored");
        return;
    }
    stepping_ = true;
    gatherOverlaps();
    for (const Pair& pair : entered_) dispatch(pair);
    stepping_ = false;
}

void PhysicsWorld::gatherOverlaps() {
    shapes_.clear();
    entries_.clear();
    for (Collider2D* c : colliders_) {
        if (!live(c)) continue;
        WorldShape shape = c->worldShape(shapes_);
        if (!shape.empty()) entries_.push_back({c, shape});
    }

    // Broad phase: sort and sweep along x, keeping the entries whose x range is still open. Only
    // pairs with a trigger count, so a solid is tested against the open triggers alone: in a level
    // most colliders are solid, and walking the solid pairs only to skip them made the step grow
    // with the square of the colliders.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.shape.bounds.min.x < b.shape.bounds.min.x; });
    overlapping_.clear();
    openTriggers_.clear();
    openSolids_.clear();
    for (const Entry& b : entries_) {
        testAgainstOpen(openTriggers_, b);
        if (b.collider->isTrigger) testAgainstOpen(openSolids_, b);
        (b.collider->isTrigger ? openTriggers_ : openSolids_).push_back(&b);
    }
    std::sort(overlapping_.begin(), overlapping_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

    // New pairs are those the last step did not see; both lists are sorted by key.
    entered_.clear();
    auto was = wasOverlapping_.begin();
    for (const Pair& pair : overlapping_) {
        while (was != wasOverlapping_.end() && *was < pair.key) ++was;
        if (was == wasOverlapping_.end() || *was != pair.key) entered_.push_back(pair);
    }
    wasOverlapping_.clear();
    for (const Pair& pair : overlapping_) wasOverlapping_.push_back(pair.key);
}

void PhysicsWorld::testAgainstOpen(std::vector<const Entry*>& open, const Entry& b) {
    const Rect& rb = b.shape.bounds;
    for (size_t i = 0; i < open.size();) {
        const Entry& a = *open[i];
        const Rect& ra = a.shape.bounds;
        if (ra.max.x < rb.min.x) {  // closed for good: every later entry starts further right
            open[i] = open.back();
            open.pop_back();
            continue;
        }
        ++i;
        if (&a.collider->object() == &b.collider->object()) continue;
        if (ra.max.y < rb.min.y || rb.max.y < ra.min.y) continue;
        if (!shapes_.overlaps(a.shape, b.shape)) continue;
        bool aFirst = a.collider->serial_ < b.collider->serial_;
        Collider2D* first = aFirst ? a.collider : b.collider;
        Collider2D* second = aFirst ? b.collider : a.collider;
        overlapping_.push_back({pairKey(first->serial_, second->serial_), first, second});
    }
}

void PhysicsWorld::dispatch(const Pair& pair) {
    Collider2D* first = pair.first.get();
    Collider2D* second = pair.second.get();
    if (!live(first) || !live(second)) return;
    deliver(first->object(), *second);
    deliver(second->object(), *first);
}

void PhysicsWorld::deliver(SceneObject& receiver, Collider2D& other) {
    // Handlers may add components or switch things off: walk a snapshot and check each one.
    receivers_.clear();
    for (const auto& c : receiver.components()) receivers_.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers_) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled() && !beingDestroyed(receiver)) c->onTriggerEnter(other);
    }
}

void PhysicsWorld::collectUnder(Vec2 world, std::vector<Collider2D*>& out) const {
    queryShapes_.clear();
    for (Collider2D* c : colliders_) {
        if (!live(c)) continue;
        WorldShape shape = c->worldShape(queryShapes_);
        if (queryShapes_.contains(shape, world)) out.push_back(c);
    }
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 world) const {
    std::vector<Collider2D*> under;
    collectUnder(world, under);
    if (under.size() < 2) return under;

    std::vector<DrawRank> ranks;
    ranks.reserve(under.size());
    for (Collider2D* c : under) {
        const SceneObject& o = c->object();
        DrawRank r{c, sortingKey_ ? sortingKey_(o) : 0, o.transform().position().z, {}, 0};
        for (const SceneObject* at = &o; at; at = at->parent()) r.hierarchyPath.push_back(at->siblingIndex());
        std::reverse(r.hierarchyPath.begin(), r.hierarchyPath.end());
        const auto& components = o.components();
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() == c) r.componentIndex = i;
        ranks.push_back(std::move(r));
    }
    std::sort(ranks.begin(), ranks.end(), drawnAbove);
    for (size_t i = 0; i < ranks.size(); ++i) under[i] = ranks[i].collider;
    return under;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 world) const {
    std::vector<Collider2D*> under = overlapPointAll(world);
    return under.empty() ? nullptr : under.front();
}

}  // namespace engine
