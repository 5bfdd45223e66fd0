/*
 * Between them the components have fields of the kinds the content tests load: numbers, text, a
 * vector, a colour, a list, a map and references. Each type's static reflect lists what JSON may
 * set, and registerContentTestTypes must run before a load so that the type names are known.
 */
#pragma once
// Small component classes the content tests load from JSON.

#include "engine/core/Scene.h"

#include <map>

namespace engine::test {

// The hits counter is not reflected, so JSON cannot set it; only the operation is.
struct Target : Component {
    int hits = 0;
    void hit() { ++hits; }
    static void reflect(Reflect<Target>& r) { r.operation("hit", &Target::hit); }
};

struct Holder : Component {
    bool flag = false;
    int count = 0;
    float speed = 1.5f;
    std::string label;
    Vec3 offset;
    Color tint;
    std::vector<int> order;
    std::map<int, std::string> texts;
    Ref<SceneObject> other;
    Ref<Target> target;
    std::vector<Ref<SceneObject>> items;
    bool awoke = false;
    // Neither this flag nor awoke is reflected, so a true value can only come from awake having
    // run.
    bool targetSetAtAwake = false;
    void awake() override {
        awoke = true;
        targetSetAtAwake = static_cast<bool>(target);
    }
    static void reflect(Reflect<Holder>& r) {
        r.field("flag", &Holder::flag).field("count", &Holder::count).field("speed", &Holder::speed);
        r.field("label", &Holder::label).field("offset", &Holder::offset).field("tint", &Holder::tint);
        r.field("order", &Holder::order).field("texts", &Holder::texts).field("other", &Holder::other);
        r.field("target", &Holder::target).field("items", &Holder::items);
    }
};

struct DerivedHolder : Holder {
    int extra = 0;
    static void reflect(Reflect<DerivedHolder>& r) { r.base<Holder>().field("extra", &DerivedHolder::extra); }
};

inline void registerContentTestTypes() {
    // The static initialiser runs once per process, however many fixtures call this from SetUp.
    static bool done = [] {
        auto& reg = ComponentRegistry::global();
        reg.add<Target>("Target");
        reg.add<Holder>("Holder");
        reg.add<DerivedHolder>("DerivedHolder");
        return true;
    }();
    (void)done;
}

}  // namespace engine::test
