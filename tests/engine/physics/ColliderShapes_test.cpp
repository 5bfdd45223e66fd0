// The kept shapes and the grid behind the physics world: whatever moves, switches off, changes or
// goes away between steps, the events and point queries must be those of a world that builds every
// shape again and tests every pair.

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <random>
#include <set>

using namespace engine;
using namespace engine::test;

namespace {

using Events = std::vector<std::string>;

// The documented rules computed the slow way: every pair of live colliders tested afresh each step,
// the join order followed by hand.
struct Reference {
    // A collider with its present place in the join order. The pointer does not own it, so the
    // entry must be dropped before the scene frees the object.
    struct Tracked {
        Collider2D* collider;
        uint32_t serial;
    };
    // Kept in the order of first joining; a rejoin changes the serial in place, so step has to
    // sort before it relies on the order.
    std::vector<Tracked> colliders;
    // The pairs that overlapped in the last step, lower serial first. A rejoined collider has a
    // new serial, so its old pairs no longer match and count as new meetings.
    std::set<std::pair<uint32_t, uint32_t>> overlapping;
    uint32_t nextSerial = 1;
    // Objects destroyed in this frame but not yet freed by the scene; their pointers may still be
    // followed until endFrame.
    std::set<const SceneObject*> destroyed;

    // Must be called in the order in which the colliders were added, since the serial decides the
    // order of events.
    void joined(Collider2D& c) { colliders.push_back({&c, nextSerial++}); }
    // Leaving and coming back: a new place in the join order.
    void rejoined(Collider2D& c) {
        for (Tracked& t : colliders)
            if (t.collider == &c) t.serial = nextSerial++;
    }
    // A collider is out as soon as its object or an object above it was destroyed, even though the
    // scene still holds it; after that the ordinary active and enabled state decides.
    [[nodiscard]] bool live(const Tracked& t) const {
        for (const SceneObject* o = &t.collider->object(); o; o = o->parent())
            if (destroyed.count(o)) return false;
        return t.collider->isActiveAndEnabled();
    }
    // Gives the enter events of one step: finds all pairs overlapping now, reports those that were
    // not overlapping in the last step, then remembers the new set. Pairs that parted give no
    // event. It must run once for each step of the world, or the two memories of past overlaps
    // drift apart.
    Events step() {
        // These point into the colliders vector, which stays unchanged for the whole step.
        std::vector<const Tracked*> alive;
        for (const Tracked& t : colliders)
            if (live(t)) alive.push_back(&t);
        // With the lower serial first, a pair has a single key: colliders 5 and 2 always meet as
        // (2,5), never as (5,2).
        std::sort(alive.begin(), alive.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
        std::set<std::pair<uint32_t, uint32_t>> now;
        std::map<std::pair<uint32_t, uint32_t>, std::pair<const Tracked*, const Tracked*>> who;
        for (size_t i = 0; i < alive.size(); ++i)
            for (size_t j = i + 1; j < alive.size(); ++j) {
                const Tracked& a = *alive[i];
                const Tracked& b = *alive[j];
                // Two colliders on one object never report each other.
                if (&a.collider->object() == &b.collider->object()) continue;
                // Two solids are left out of the set altogether, so if one later becomes a trigger
                // while they still overlap, the pair is new and is reported.
                if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
                if (!a.collider->overlaps(*b.collider)) continue;
                now.insert({a.serial, b.serial});
                who[{a.serial, b.serial}] = {&a, &b};
            }
        Events events;
        // The set iterates by first and then second serial, for example (1,3), (1,5), (2,3). That
        // is the order in which the world's events are expected.
        for (const auto& key : now)
            if (!overlapping.count(key)) {
                const std::string& a = who[key].first->collider->object().name;
                const std::string& b = who[key].second->collider->object().name;
                // One entry for each side, the earlier joined collider's object first. The text
                // has to match what TriggerLog writes, because the two lists are compared as they
                // are.
                events.push_back(a + "<" + b);
                events.push_back(b + "<" + a);
            }
        // Replaces the old set and does not add to it, so a pair that parts and meets again is
        // reported again.
        overlapping = now;
        return events;
    }
    // The live colliders under a point, by name and collider index.
    std::multiset<std::string> under(Vec2 point) const {
        // A multiset, because an object whose two colliders both cover the point has to be counted
        // twice.
        std::multiset<std::string> out;
        for (const Tracked& t : colliders)
            if (live(t) && t.collider->overlapPoint(point)) out.insert(t.collider->object().name);
        return out;
    }
    // Before the scene frees what was destroyed.
    void forgetDestroyed() {
        std::erase_if(colliders, [this](const Tracked& t) { return destroyedOrBelow(t); });
        // Cleared along with the entries: once the objects are freed, a new object could get an
        // old address and be taken for destroyed.
        destroyed.clear();
    }
    // Unlike live, this ignores the enabled state: a collider that is switched off must stay
    // tracked, since it may come back.
    [[nodiscard]] bool destroyedOrBelow(const Tracked& t) const {
        for (const SceneObject* o = &t.collider->object(); o; o = o->parent())
            if (destroyed.count(o)) return true;
        return false;
    }
};

// A field of about 12 x 12 grid cells with boxes, circles and concave polygons (triggers and
// solids, some objects with two colliders, some under moving parents) and one collider larger than
// the grid takes per cell.
struct Field {
    Scene scene;
    // Built from the scene, so the scene has to be declared above it.
    PhysicsWorld physics{scene};
    Reference reference;
    Events events;
    // A fixed seed, so that a failing frame can be reproduced by running the test again.
    std::mt19937 random{11};
    std::vector<SceneObject*> groups;
    std::vector<SceneObject*> objects;
    // Counts objects ever made and never goes down, so a replacement gets a fresh name and not
    // that of a destroyed object.
    int made = 0;

    // The groups come first because make picks parents from them. They are not put into objects,
    // so change can move them but never destroys them, and the parent pointers stay good.
    Field() {
        for (int g = 0; g < 4; ++g) {
            SceneObject& group =
                placed(scene, "group" + std::to_string(g), {{coordinate(), coordinate(), 0}});
            groups.push_back(&group);
        }
        for (int i = 0; i < 70; ++i)
            make();
        SceneObject& huge = placed(scene, "huge", {{40, 0, 0}});
        // Centred at x = 40 and 100 wide, it reaches from -10 to 90 and so crosses most of the
        // field.
        addBox(huge, {100, 3}, true);
        track(huge);
    }
    float coordinate() { return std::uniform_real_distribution<float>(-12, 12)(random); }
    // Gives 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(float p) { return std::uniform_real_distribution<float>(0, 1)(random) < p; }

    // Call it after the object's colliders have been added: it gives serials to those it finds, in
    // component order, and would miss later ones.
    void track(SceneObject& o) {
        o.addComponent<TriggerLog>().out = &events;
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get())) reference.joined(*collider);
        objects.push_back(&o);
    }
    void make() {
        int n = made++;
        // Every fourth object gets a parent, the groups taking turns: o0 goes under group 0, o4
        // under group 1, o16 under group 0 again.
        SceneObject* parent = n % 4 == 0 ? groups[static_cast<size_t>(n / 4) % groups.size()] : nullptr;
        SceneObject& o = placed(scene, "o" + std::to_string(n),
                                {{coordinate(), coordinate(), 0}, 30.0f * static_cast<float>(n)}, parent);
        // Triggers go by threes and shapes by fours, so twelve objects in a row cover each shape
        // both as trigger and as solid.
        bool trigger = n % 3 == 0;
        switch (n % 4) {
        case 0:
            addBox(o, {1.5f, 0.8f}, trigger);
            break;
        case 1:
            addCircle(o, 0.7f, trigger);
            break;
        case 2:
            addPolygon(o, {{0, 0}, {2, 0}, {2, 0.6f}, {0.6f, 0.6f}, {0.6f, 2}, {0, 2}}, trigger);
            break;
        default:
            addBox(o, {0.5f, 2.5f}, trigger);
            // The second collider has the opposite trigger flag, so the pair would report itself
            // if colliders of one object were not skipped.
            addCircle(o, 0.4f, !trigger, {1, 0});
        }
        track(o);
    }
    std::vector<Collider2D*> collidersOf(SceneObject& o) {
        std::vector<Collider2D*> out;
        for (const auto& c : o.components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get())) out.push_back(collider);
        return out;
    }

    // One change to a random object, as a level's frame might make it.
    void change() {
        SceneObject& o = *objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
        // An object destroyed earlier in this frame stays in the list until endFrame and must not
        // be changed further.
        if (reference.destroyed.count(&o)) return;
        Transform& t = o.transform();
        std::vector<Collider2D*> colliders = collidersOf(o);
        // Relies on each tracked object having at least one collider, which make and the
        // constructor see to.
        Collider2D& first = *colliders.front();
        switch (pick(12)) {
        case 0:
            t.setLocalPosition(t.localPosition() + Vec3{0.2f, -0.1f, 0});
            break;  // within its cells
        case 1:
            t.setLocalPosition({coordinate(), coordinate(), 0});
            break;  // across cells
        case 2:
            t.setLocalPosition(t.localPosition() + Vec3{1000, 0, 0});
            break;  // far away
        case 3:
            // A position that belongs to no grid cell. Adding to it leaves x as NaN, so it lasts
            // through cases 0 and 2 until something sets the position afresh, and the world must
            // agree with the reference all that time.
            t.setLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
            break;
        case 4:
            first.setEnabled(!first.enabled());
            // Enabling a collider on an inactive object joins nothing yet; case 5 gives the new
            // serial when the object comes back. Checking the object alone is enough because the
            // groups are never switched off.
            if (first.enabled() && o.activeSelf()) reference.rejoined(first);
            break;
        case 5:
            o.setActive(!o.activeSelf());
            if (o.activeSelf())
                for (Collider2D* c : colliders)
                    if (c->enabled()) reference.rejoined(*c);
            break;
        case 6:  // off and on again within one frame
            // A collider that is not live would not leave or join here, so it must not get a new
            // serial.
            if (!first.isActiveAndEnabled()) break;
            first.setEnabled(false);
            first.setEnabled(true);
            reference.rejoined(first);
            break;
        case 7:
            o.destroy();
            reference.destroyed.insert(&o);
            // Makes one object for each one destroyed, so the field stays equally full. This may
            // reallocate the objects vector, but o refers to the scene object and not to a slot in
            // it.
            make();
            break;
        case 8:
            // At most one of the three casts succeeds. These fields are written directly, with no
            // call that tells the world, so it has to notice the new values itself.
            if (auto* box = dynamic_cast<BoxCollider2D*>(&first)) box->size = box->size * 1.5f;
            if (auto* circle = dynamic_cast<CircleCollider2D*>(&first)) circle->radius *= 0.6f;
            if (auto* polygon = dynamic_cast<PolygonCollider2D*>(&first)) polygon->points[1].x += 0.5f;
            first.offset = first.offset + Vec2{0.1f, 0};
            break;
        case 9:
            // Not a rejoin: the serial stays, and only the rule about two solids can change the
            // outcome.
            first.isTrigger = !first.isTrigger;
            break;
        case 10: {  // a parent moves, turns or grows: its children follow
            Transform& g = groups[static_cast<size_t>(pick(static_cast<int>(groups.size())))]->transform();
            g.setLocalPosition({coordinate(), coordinate(), 0});
            g.rotate({0, 0, 25});
            // Sets the scale and does not multiply it, so repeated picks cannot make a group grow
            // or shrink without end.
            g.setLocalScale(Vec3::one() * (chance(0.5f) ? 1.3f : 0.8f));
            break;
        }
        default:
            // Either to the root or under a group, at times the one it already has. The last
            // argument chooses whether local values are kept (false) or not.
            t.setParent(
                chance(0.3f)
                    ? nullptr
                    : &groups[static_cast<size_t>(pick(static_cast<int>(groups.size())))]->transform(),
                chance(0.5f));
        }
    }
    // The order matters: the object list is filtered by the destroyed set, which forgetDestroyed
    // clears, and forgetDestroyed walks objects that flushDestroyed then frees.
    void endFrame() {
        std::erase_if(objects, [this](SceneObject* o) { return reference.destroyed.count(o) > 0; });
        reference.forgetDestroyed();
        scene.flushDestroyed();
    }
};

// Point queries promise no order here, so results are compared as multisets, which still notice a
// missing or doubled collider.
std::multiset<std::string> names(const std::vector<Collider2D*>& colliders) {
    std::multiset<std::string> out;
    for (Collider2D* c : colliders)
        out.insert(c->object().name);
    return out;
}

}  // namespace

TEST(ColliderShapes, EventsAndPointQueriesMatchTestingEveryPairAfresh) {
    Field f;
    int entered = 0, hits = 0;
    for (int frame = 0; frame < 250; ++frame) {
        // From 0 to 5 changes, so some frames step a field in which little or nothing has moved
        // since the last one.
        int changes = f.pick(6);
        for (int i = 0; i < changes; ++i)
            f.change();
        // The logs append to this list, while the reference returns the events of a single step.
        f.events.clear();
        f.physics.step();
        Events expected = f.reference.step();
        // Compares the order as well as the content. It stops at the first difference, as later
        // frames would only repeat the disagreement.
        ASSERT_EQ(f.events, expected) << "frame " << frame;
        // Counts entries and not pairs: each new meeting adds two.
        entered += static_cast<int>(expected.size());
        for (int q = 0; q < 3; ++q) {
            // Anywhere, or where an object stands.
            SceneObject& near = *f.objects[static_cast<size_t>(f.pick(static_cast<int>(f.objects.size())))];
            // The first point is random and the other two are object positions, since random
            // points alone would often hit nothing. An object destroyed in this frame may be
            // picked, as it is not freed until endFrame.
            Vec2 point = q == 0 ? Vec2{f.coordinate(), f.coordinate()} : near.transform().position().xy();
            auto found = names(f.physics.overlapPointAll(point));
            ASSERT_EQ(found, f.reference.under(point))
                << "frame " << frame << " at " << point.x << "," << point.y;
            hits += !found.empty();
        }
        // A query between changes of one frame reads the shapes as they are now.
        f.change();
        Vec2 point{f.coordinate(), f.coordinate()};
        ASSERT_EQ(names(f.physics.overlapPointAll(point)), f.reference.under(point)) << "frame " << frame;
        f.endFrame();
    }
    // Without these two checks the test would also pass on a field where nothing ever meets,
    // because empty lists are equal.
    EXPECT_GT(entered, 100) << "the script should make many pairs meet";
    EXPECT_GT(hits, 100);
}

// A still collider whose shape was kept (stepped and queried), then changed in one way: the next
// query and step must see it where it is now.
TEST(ColliderShapes, AKeptShapeFollowsEveryChangeOfItsPlacementAndFields) {
    struct Case {
        const char* what;
        // Makes the probe apart from the target at the origin; returns the probe's collider.
        Collider2D& (*make)(Scene& scene, SceneObject& probe, SceneObject& parent);
        // Brings the probe over the point (0.4, 0), inside the target.
        void (*change)(Collider2D& probe, SceneObject& parent);
    };
    // With the probe at x = 3 its box covers 2.5 to 3.5, clear of the target's -0.5 to 0.5.
    auto box = [](Scene&, SceneObject& probe, SceneObject&) -> Collider2D& { return addBox(probe, {1, 1}); };
    auto under = [](Scene&, SceneObject& probe, SceneObject& parent) -> Collider2D& {
        // The local position 2 under a parent at the origin puts the box at 1.5 to 2.5, still
        // clear of the target.
        probe.transform().setParent(&parent.transform(), false);
        probe.transform().setLocalPosition({2, 0, 0});
        return addBox(probe, {1, 1});
    };
    const Case cases[] = {
        {"own position", box,
         [](Collider2D& c, SceneObject&) {
             c.transform().setLocalPosition({0.4f, 0, 0});
         }},
        {"world position", box,
         [](Collider2D& c, SceneObject&) {
             c.transform().setPosition({0.4f, 0, 0});
         }},
        {"parent moved", under,
         [](Collider2D&, SceneObject& p) {
             // The probe's own values stay as they are; its world x becomes -1.6 + 2 = 0.4.
             p.transform().setLocalPosition({-1.6f, 0, 0});
         }},
        {"parent turned", under,
         [](Collider2D&, SceneObject& p) {
             p.transform().setLocalPosition({2.4f, 0, 0});
             p.transform().setLocalEulerAngles({0, 0, 180});  // the probe at 2.4 - 2
         }},
        {"parent scaled", under,
         [](Collider2D&, SceneObject& p) {
             // Scales the distance as well as the box: the probe lands at 2 * 0.2 = 0.4 and is 0.2
             // wide, covering 0.3 to 0.5.
             p.transform().setLocalScale({0.2f, 0.2f, 1});
         }},
        {"new parent, local values kept", box,
         [](Collider2D& c, SceneObject& p) {
             c.transform().setLocalPosition({3, 0, 0});
             p.transform().setLocalPosition({-2.6f, 0, 0});
             // With the local x of 3 kept, the world x becomes -2.6 + 3 = 0.4.
             c.transform().setParent(&p.transform(), false);
         }},
        {"a box wider than the grid files per cell",
         [](Scene&, SceneObject& probe, SceneObject&) -> Collider2D& {
             probe.transform().setLocalPosition({3, 5, 0});
             return addBox(probe, {200, 1});
         },
         [](Collider2D& c, SceneObject&) {
             // The box already spans the target in x, from -97 to 103; only the drop from y = 5 to
             // 0 makes them meet.
             c.transform().setLocalPosition({3, 0, 0});
         }},
        {"box size", box,
         [](Collider2D& c, SceneObject&) {
             // Still centred at 3, a width of 6 reaches from 0 to 6 and takes in 0.4.
             static_cast<BoxCollider2D&>(c).size = {6, 1};
         }},
        {"offset", box,
         [](Collider2D& c, SceneObject&) {
             c.offset = {-2.6f, 0};
         }},
        {"circle radius",
         [](Scene&, SceneObject& probe, SceneObject&) -> Collider2D& { return addCircle(probe, 0.5f); },
         [](Collider2D& c, SceneObject&) { static_cast<CircleCollider2D&>(c).radius = 3; }},
        {"polygon points",
         [](Scene&, SceneObject& probe, SceneObject&) -> Collider2D& {
             return addPolygon(probe, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
         },
         [](Collider2D& c, SceneObject&) {
             // Around the probe at x = 3 these corners span 0.2 to 0.6, while the object itself
             // does not move.
             static_cast<PolygonCollider2D&>(c).points = {
                 {-2.8f, -0.5f}, {-2.4f, -0.5f}, {-2.4f, 0.5f}, {-2.8f, 0.5f}};
         }},
    };
    for (const Case& c : cases) {
        Scene scene;
        PhysicsWorld physics(scene);
        Events events;
        SceneObject& target = placed(scene, "target", {});
        // The target is the trigger and the probes are solid, so the pair may report. It also
        // joins before the probe, which is why its entry comes first below.
        addBox(target, {1, 1}, true);
        target.addComponent<TriggerLog>().out = &events;
        SceneObject& parent = placed(scene, "parent", {});
        SceneObject& probe = placed(scene, "probe", {{3, 0, 0}});
        Collider2D& collider = c.make(scene, probe, parent);
        probe.addComponent<TriggerLog>().out = &events;

        physics.step();
        ASSERT_EQ(events, Events{}) << c.what;
        ASSERT_EQ(names(physics.overlapPointAll({0.4f, 0})), std::multiset<std::string>{"target"}) << c.what;
        c.change(collider, parent);
        EXPECT_EQ(names(physics.overlapPointAll({0.4f, 0})), (std::multiset<std::string>{"probe", "target"}))
            << c.what;
        physics.step();
        // The list is not cleared between the two steps, so this also shows that the first step
        // reported nothing and the second reported the pair once.
        EXPECT_EQ(events, (Events{"target<probe", "probe<target"})) << c.what;
    }
}

TEST(ColliderShapes, AColliderThatBecomesATriggerMeetsTheSolidItAlreadyCovers) {
    Scene scene;
    PhysicsWorld physics(scene);
    Events events;
    SceneObject& a = placed(scene, "a", {});
    BoxCollider2D& collider = addBox(a, {1, 1});
    a.addComponent<TriggerLog>().out = &events;
    // Half a unit apart, the two unit boxes overlap from x = 0 to 0.5 throughout, and nothing
    // moves; only the trigger flag changes.
    SceneObject& b = placed(scene, "b", {{0.5f, 0, 0}});
    addBox(b, {1, 1});
    b.addComponent<TriggerLog>().out = &events;
    physics.step();
    EXPECT_EQ(events, Events{});
    collider.isTrigger = true;
    physics.step();
    EXPECT_EQ(events, (Events{"a<b", "b<a"}));
    collider.isTrigger = false;
    // This step sees two solids and so ends the pair; without it the next step would find the same
    // pair still overlapping and report nothing.
    physics.step();
    collider.isTrigger = true;
    physics.step();
    EXPECT_EQ(events, (Events{"a<b", "b<a", "a<b", "b<a"})) << "a step as two solids is a step apart";
}
