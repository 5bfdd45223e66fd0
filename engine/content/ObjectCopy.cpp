// Design notes. The engine has no copy of a live object, so the copy is made through reflection:
// each component is created from its registered type and every authored field is copied by the
// field's own copy operation, whatever its type. References are then pointed at the copies of
// their targets, by the fields' own remapping; a reference to something outside the copied tree
// keeps its target.

#include "engine/content/ObjectCopy.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct CopiedComponent {
    const ComponentType* type;
    Component* copy;
};

class TreeCopier {
public:
    SceneObject& copy(const SceneObject& original, SceneObject* parent) {
        SceneObject& root = copyTree(original, parent);
        const auto copyOf = [this](Object* target) -> Object* {
            auto it = copies_.find(target);
            return it == copies_.end() ? nullptr : it->second;
        };
        for (const CopiedComponent& c : components_)
            for (const ComponentType* t = c.type; t; t = t->base)
                for (const FieldInfo& field : t->fields)
                    if (field.remapRefs) field.remapRefs(field.address(*c.copy), copyOf);
        return root;
    }

private:
    SceneObject& copyTree(const SceneObject& original, SceneObject* parent) {
        SceneObject& copy = original.scene().createObject(original.name, parent);
        copy.reserve(original.childCount(), original.components().size());
        copies_[&original] = &copy;
        copy.tag = original.tag;
        Transform& t = copy.transform();
        t.setLocalPosition(original.transform().localPosition());
        t.setLocalRotation(original.transform().localRotation());
        t.setLocalScale(original.transform().localScale());
        for (const auto& component : original.components())
            copyComponent(*component, copy);
        for (const auto& child : original.children())
            copyTree(*child, &copy);
        if (!original.activeSelf()) copy.setActive(false);
        return copy;
    }

    void copyComponent(Component& original, SceneObject& to) {
        const ComponentType* type = original.type();
        if (!type || !type->create) {
            log("Copy of ", original.object().path(), ": a component of an unregistered class is left out");
            return;
        }
        Component& copy = to.attach(type->create(), /*runAwake=*/false);
        copies_[&original] = &copy;
        if (!original.enabled()) copy.setEnabled(false);
        for (const ComponentType* t = type; t; t = t->base)
            for (const FieldInfo& field : t->fields)
                field.copy(field.address(copy), field.address(original));
        components_.push_back({type, &copy});
    }

    std::unordered_map<const Object*, Object*> copies_;
    std::vector<CopiedComponent> components_;
};

} // namespace

SceneObject& copyObject(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = TreeCopier().copy(original, parent);
    copy.wakeComponents();
    return copy;
}

} // namespace engine
