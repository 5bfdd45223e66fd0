#pragma once
// Compares two built trees the way a player and the game's code would see them: names, tags,
// active flags, local placements, components in order with their enabled flags and every authored
// field. References are compared by where their targets sit in their own tree (a reference out of
// the tree by its target), so two instances of one template compare equal.

#include "engine/core/Scene.h"

#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::test {

namespace same_tree_detail {

inline void collect(const SceneObject& o, std::vector<const SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& child : o.children())
        collect(*child, out);
}

// Where each object and component of a tree sits: "object 3", "object 3 component 1".
inline std::unordered_map<const Object*, std::string> places(const std::vector<const SceneObject*>& objects) {
    std::unordered_map<const Object*, std::string> out;
    for (size_t i = 0; i < objects.size(); ++i) {
        out[objects[i]] = "object " + std::to_string(i);
        for (size_t c = 0; c < objects[i]->components().size(); ++c)
            out[objects[i]->components()[c].get()] =
                "object " + std::to_string(i) + " component " + std::to_string(c);
    }
    return out;
}

inline std::string placeOf(const Object* target, const std::unordered_map<const Object*, std::string>& in) {
    if (!target) return "nothing";
    auto it = in.find(target);
    if (it != in.end()) return it->second;
    std::ostringstream outside;
    outside << "outside " << static_cast<const void*>(target);
    return outside.str();
}

// The targets of a reference field (one, or the items of a list), as places.
inline std::vector<std::string> targets(const FieldInfo& field, const void* member,
                                        const std::unordered_map<const Object*, std::string>& in) {
    std::vector<std::string> out;
    if (field.kind == FieldKind::ObjectRef || field.kind == FieldKind::ComponentRef) {
        out.push_back(placeOf(static_cast<const RefBase*>(member)->object(), in));
    } else {
        // Lists of references share one layout, whatever their class.
        for (const RefBase& ref : *static_cast<const std::vector<Ref<Component>>*>(member))
            out.push_back(placeOf(ref.object(), in));
    }
    return out;
}

inline bool isReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::ComponentRef ||
           kind == FieldKind::ObjectRefList || kind == FieldKind::ComponentRefList;
}

} // namespace same_tree_detail

// Empty when the trees are the same; otherwise the first difference found.
inline std::string treeDifference(const SceneObject& a, const SceneObject& b) {
    using namespace same_tree_detail;
    std::vector<const SceneObject*> as, bs;
    collect(a, as);
    collect(b, bs);
    if (as.size() != bs.size())
        return std::to_string(as.size()) + " objects against " + std::to_string(bs.size());
    const auto placesA = places(as);
    const auto placesB = places(bs);
    for (size_t i = 0; i < as.size(); ++i) {
        const SceneObject& x = *as[i];
        const SceneObject& y = *bs[i];
        const std::string at = "object " + std::to_string(i) + " '" + x.path() + "'";
        if (x.name != y.name) return at + ": name '" + y.name + "'";
        if (x.tag != y.tag) return at + ": tag '" + x.tag + "' against '" + y.tag + "'";
        if (x.activeSelf() != y.activeSelf()) return at + ": active flag";
        if (!(x.transform().localPosition() == y.transform().localPosition())) return at + ": position";
        if (!(x.transform().localRotation() == y.transform().localRotation())) return at + ": rotation";
        if (!(x.transform().localScale() == y.transform().localScale())) return at + ": scale";
        if (x.childCount() != y.childCount()) return at + ": child count";
        if (x.components().size() != y.components().size()) return at + ": component count";
        for (size_t c = 0; c < x.components().size(); ++c) {
            Component& p = *x.components()[c];
            Component& q = *y.components()[c];
            const std::string cat = at + " component " + std::to_string(c);
            if (p.type() != q.type()) return cat + ": class";
            if (p.enabled() != q.enabled()) return cat + ": enabled flag";
            for (const ComponentType* t = p.type(); t; t = t->base)
                for (const FieldInfo& field : t->fields) {
                    const void* mp = field.address(p);
                    const void* mq = field.address(q);
                    if (isReference(field.kind)) {
                        if (targets(field, mp, placesA) != targets(field, mq, placesB))
                            return cat + ": reference " + field.name;
                    } else if (field.equals && !field.equals(mp, mq)) {
                        return cat + ": field " + field.name;
                    }
                }
        }
    }
    return {};
}

} // namespace engine::test
