// Design notes. The engine has no copy of a live object, so the copy is made through reflection:
// each component is created from its registered type and its authored fields are copied by kind,
// like the content loader fills them. Fields of kinds the loader reads through converters (enums of
// the interface, clip references) are copied through the small table below; a field of a type not
// in it keeps its default and is logged once. Reference lists of a component class are read
// through RefBase, which every Ref<T> is, at the same size.

#include "game/core/ObjectCopy.h"

#include "engine/audio/ClipRef.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextDraw.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"

#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {
namespace {

using engine::Component;
using engine::FieldInfo;
using engine::FieldKind;
using engine::Object;
using engine::RefBase;
using engine::SceneObject;

// refList walks any reference list with RefBase as the element type, so a larger Ref<T> would put
// each index after the first at the wrong address.
static_assert(sizeof(engine::Ref<Component>) == sizeof(RefBase), "a Ref<T> is a RefBase and nothing more");

using CustomCopy = std::function<void(void* to, const void* from)>;

// Pairs a type's index with a plain assignment of that type. The pointers carry no type, so the
// function may be used only on members whose recorded valueType is T, which the lookup in
// copyField ensures.
template <class T>
std::pair<std::type_index, CustomCopy> copierOf() {
    return {typeid(T),
            [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); }};
}

// Field types the content loader reads through converters.
const std::unordered_map<std::type_index, CustomCopy>& customCopiers() {
    // Built on the first call and shared afterwards. The lookup goes by exact type, so a further
    // converter type needs a row of its own here.
    static const std::unordered_map<std::type_index, CustomCopy> table{
        copierOf<engine::ClipRef>(),
        copierOf<engine::CanvasMode>(),
        copierOf<engine::HorizontalAlignment>(),
        copierOf<engine::VerticalAlignment>(),
        copierOf<engine::GridCorner>(),
        copierOf<engine::FontStyle>(),
        copierOf<engine::TextEffect::Kind>(),
    };
    return table;
}

template <class T>
void assign(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

const std::vector<RefBase>& refList(const void* member) {
    return *static_cast<const std::vector<RefBase>*>(member);
}

// Copies one member by its kind. Values and value lists are assigned whole, so the copy gets its
// own elements, while references still name the original's targets until remapField runs. The type
// passed in is the class that declares the field, which may be a base of the component's class,
// and it serves only the log text.
void copyField(const FieldInfo& field, const engine::ComponentType& type, void* to, const void* from) {
    switch (field.kind) {
    case FieldKind::Bool:
        return assign<bool>(to, from);
    case FieldKind::Int:
        return assign<int>(to, from);
    case FieldKind::Float:
        return assign<float>(to, from);
    case FieldKind::String:
        return assign<std::string>(to, from);
    case FieldKind::Vec2:
        return assign<engine::Vec2>(to, from);
    case FieldKind::Vec3:
        return assign<engine::Vec3>(to, from);
    case FieldKind::Color:
        return assign<engine::Color>(to, from);
    case FieldKind::IntList:
        return assign<std::vector<int>>(to, from);
    case FieldKind::FloatList:
        return assign<std::vector<float>>(to, from);
    case FieldKind::StringList:
        return assign<std::vector<std::string>>(to, from);
    case FieldKind::Vec3List:
        return assign<std::vector<engine::Vec3>>(to, from);
    case FieldKind::IntStringMap:
        return assign<std::map<int, std::string>>(to, from);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        // The member's real Ref<T> type is unknown here, so the write goes through the field's own
        // assignRef; a single reference uses index 0.
        field.assignRef(to, static_cast<const RefBase*>(from)->object(), 0);
        return;
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList: {
        const std::vector<RefBase>& list = refList(from);
        for (size_t i = 0; i < list.size(); ++i)
            field.assignRef(to, list[i].object(), i);
        return;
    }
    case FieldKind::Custom: {
        auto it = customCopiers().find(field.valueType);
        if (it != customCopiers().end()) {
            it->second(to, from);
            return;
        }
        // Keyed by declaring class and field and kept for the whole run: thirty copies of one
        // button with such a field log one line, not thirty.
        static std::set<std::string> warned;
        if (warned.insert(type.name + "." + field.name).second)
            engine::log("Copy of ", type.name, ": field ", field.name,
                        " keeps its default (no copier for its type)");
        return;
    }
    }
}

// Points a copied reference that names something inside the original tree at its copy.
void remapField(const FieldInfo& field, void* member,
                const std::unordered_map<const Object*, Object*>& copies) {
    // Null means "leave the reference alone". It comes back for targets outside the copied tree
    // and for empty references, since neither is a key of the map. Objects and components share
    // that map, so one lookup serves both kinds.
    auto mapped = [&](Object* target) -> Object* {
        auto it = copies.find(target);
        return it == copies.end() ? nullptr : it->second;
    };
    switch (field.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        if (Object* copy = mapped(static_cast<RefBase*>(member)->object())) field.assignRef(member, copy, 0);
        return;
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList: {
        const std::vector<RefBase>& list = refList(member);
        for (size_t i = 0; i < list.size(); ++i)
            if (Object* copy = mapped(list[i].object())) field.assignRef(member, copy, i);
        return;
    }
    default:
        return;
    }
}

// The type is the component's most derived registered one; the second pass starts from it and
// climbs the base chain to reach inherited fields.
struct CopiedComponent {
    const engine::ComponentType* type;
    Component* copy;
};

// Works in two passes over state that belongs to a single copy. The first builds the tree and
// notes each original with its copy; the second redirects references. One pass would not do: a
// component on the first child may name the third child, which has no copy yet when the first
// child's fields are filled. Use a new copier for each tree, or the records of an earlier one
// would be remapped again.
class TreeCopier {
public:
    SceneObject& copy(const SceneObject& original, SceneObject* parent) {
        SceneObject& root = copyTree(original, parent);
        for (const CopiedComponent& c : components_)
            for (const engine::ComponentType* t = c.type; t; t = t->base)
                for (const FieldInfo& field : t->fields)
                    remapField(field, field.address(*c.copy), copies_);
        return root;
    }

private:
    // Goes depth first, creating the parent before its children because each child is created
    // under its parent's copy. Children are visited in the original's order.
    SceneObject& copyTree(const SceneObject& original, SceneObject* parent) {
        SceneObject& copy = original.scene().createObject(original.name, parent);
        copies_[&original] = &copy;
        copy.tag = original.tag;
        engine::Transform& t = copy.transform();
        // Local values are copied, not world ones, so under a different parent the copy stands
        // elsewhere in the world.
        t.setLocalPosition(original.transform().localPosition());
        t.setLocalRotation(original.transform().localRotation());
        t.setLocalScale(original.transform().localScale());
        for (const auto& component : original.components())
            copyComponent(*component, copy);
        for (const auto& child : original.children())
            copyTree(*child, &copy);
        // This is the object's own flag, not its effective visibility: an original hidden only by
        // an ancestor gives a copy that is itself active.
        if (!original.activeSelf()) copy.setActive(false);
        return copy;
    }

    void copyComponent(Component& original, SceneObject& to) {
        const engine::ComponentType* type = original.type();
        // Without a registered type there is no way to create the component or list its fields. It
        // gets no entry in copies_, so references to it from within the tree stay on the original
        // component.
        if (!type || !type->create) {
            engine::log("Copy of ", original.object().path(),
                        ": a component of an unregistered class is left out");
            return;
        }
        // Awake must wait: at this point the fields still hold their defaults, and after copying
        // them the references may still point into the original tree. An awake that measures or
        // moves a referenced object would then work on the wrong one.
        Component& copy = to.attach(type->create(), /*runAwake=*/false);
        copies_[&original] = &copy;
        if (!original.enabled()) copy.setEnabled(false);
        for (const engine::ComponentType* t = type; t; t = t->base)
            for (const FieldInfo& field : t->fields)
                copyField(field, *t, field.address(copy), field.address(original));
        components_.push_back({type, &copy});
    }

    std::unordered_map<const Object*, Object*> copies_;
    std::vector<CopiedComponent> components_;
};

}  // namespace

// The wake comes after both passes, so each awake finds its fields filled and its references
// already pointing into the new tree.
SceneObject& copyObject(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = TreeCopier().copy(original, parent);
    copy.wakeComponents();
    return copy;
}

}  // namespace game
