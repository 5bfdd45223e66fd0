#include "engine/content/ContentLoader.h"

#include "engine/content/FieldReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// One instantiation: the objects made so far, the references still to resolve, the first error.
struct ContentLoader::Build {
    const ContentLoader& loader;
    Scene& scene;
    std::string file;
    std::string error;

    struct PendingRef {
        Ref<Component> owner;
        const FieldInfo* field;
        std::string reference;
        Ref<SceneObject> scope;
        bool fromScene;  // resolves from the scene root instead of `scope`
        std::string file;
        std::string path;
        size_t index;  // item of a reference list
    };
    std::vector<PendingRef> refs;
    std::vector<SceneObject*> roots;

    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = file + ": " + (where.empty() ? "/" : where) + ": " + what;
        return false;
    }

    // Where references of an entry resolve from: the outermost object of its file, or the scene.
    struct Scope {
        SceneObject* root = nullptr;
        bool isScene = false;
    };
    SceneObject* object(const json& entry, const std::string& path, SceneObject* parent, Scope scope);
    bool transform(const json& value, const std::string& path, Transform& t);
    bool component(const std::string& typeName, const json& fields, const std::string& path, SceneObject& o,
                   Scope scope);
    bool field(Component& c, const FieldInfo& info, const json& value, const std::string& path, Scope scope);
    bool resolve(const PendingRef& ref);
};

namespace {

const char* const kObjectKeys[] = {"name", "tag", "active", "transform", "components", "children", "template"};

bool isObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

}  // namespace

SceneObject* ContentLoader::Build::object(const json& entry, const std::string& path, SceneObject* parent,
                                          Scope scope) {
    if (!entry.is_object()) {
        fail(path, "an object entry must be a JSON object");
        return nullptr;
    }
    for (const auto& [key, value] : entry.items())
        if (!isObjectKey(key) && !loader.parts_.count(key)) {
            fail(path + "/" + key, "unknown key '" + key + "'");
            return nullptr;
        }

    SceneObject* o = nullptr;
    if (auto it = entry.find("template"); it != entry.end()) {
        if (!it->is_string()) {
            fail(path + "/template", "a template path must be a text");
            return nullptr;
        }
        std::string nestedFile;
        const json* nested = loader.templates_ ? loader.templates_(it->get<std::string>(), nestedFile) : nullptr;
        if (!nested) {
            fail(path + "/template", "no template '" + it->get<std::string>() + "'");
            return nullptr;
        }
        std::string outerFile = file;
        file = nestedFile;
        o = object(*nested, "", parent, Scope{});
        file = outerFile;
        if (!o) return nullptr;
    } else {
        std::string name = "Object";
        if (auto n = entry.find("name"); n != entry.end()) {
            if (!n->is_string()) {
                fail(path + "/name", "a name must be a text");
                return nullptr;
            }
            name = n->get<std::string>();
        }
        o = &scene.createObject(name, parent);
        if (!parent) roots.push_back(o);
    }
    if (auto n = entry.find("name"); n != entry.end() && n->is_string()) o->name = n->get<std::string>();
    if (!scope.isScene && !scope.root) scope.root = o;

    if (auto t = entry.find("tag"); t != entry.end()) {
        if (!t->is_string()) {
            fail(path + "/tag", "a tag must be a text");
            return nullptr;
        }
        o->tag = t->get<std::string>();
    }
    if (auto t = entry.find("transform"); t != entry.end())
        if (!transform(*t, path + "/transform", o->transform())) return nullptr;

    for (const auto& [key, value] : entry.items()) {
        auto part = loader.parts_.find(key);
        if (part == loader.parts_.end()) continue;
        if (!component(part->second, value, path + "/" + key, *o, scope)) return nullptr;
    }
    if (auto cs = entry.find("components"); cs != entry.end()) {
        if (!cs->is_array()) {
            fail(path + "/components", "components must be a list");
            return nullptr;
        }
        for (size_t i = 0; i < cs->size(); ++i) {
            const json& c = (*cs)[i];
            std::string cpath = path + "/components/" + std::to_string(i);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                fail(cpath, "a component entry needs a \"type\" text");
                return nullptr;
            }
            if (!component(c["type"].get<std::string>(), c, cpath, *o, scope)) return nullptr;
        }
    }
    if (auto ch = entry.find("children"); ch != entry.end()) {
        if (!ch->is_array()) {
            fail(path + "/children", "children must be a list");
            return nullptr;
        }
        for (size_t i = 0; i < ch->size(); ++i)
            if (!object((*ch)[i], path + "/children/" + std::to_string(i), o, scope)) return nullptr;
    }
    if (auto a = entry.find("active"); a != entry.end()) {
        if (!a->is_boolean()) {
            fail(path + "/active", "active must be true or false");
            return nullptr;
        }
        o->setActive(a->get<bool>());
    }
    return o;
}

bool ContentLoader::Build::transform(const json& value, const std::string& path, Transform& t) {
    if (!value.is_object()) return fail(path, "a transform must be a JSON object");
    for (const auto& [key, v] : value.items()) {
        std::string p = path + "/" + key;
        std::string err;
        if (key == "position") {
            Vec3 pos;
            if (!readVec3(v, pos, err)) return fail(p, err);
            t.setLocalPosition(pos);
        } else if (key == "rotation") {
            Vec3 euler;
            if (v.is_number()) {
                const std::optional<float> angle = jsonFloat(v);
                if (!angle) return fail(p, "a number beyond the range of a float");
                euler = {0, 0, *angle};
            } else if (!readVec3(v, euler, err)) {
                return fail(p, err);
            }
            t.setLocalEulerAngles(euler);
        } else if (key == "scale") {
            Vec3 s = Vec3::one();
            if (v.is_number()) {
                const std::optional<float> k = jsonFloat(v);
                if (!k) return fail(p, "a number beyond the range of a float");
                s = {*k, *k, *k};
            } else if (v.is_array() && v.size() == 2) {
                if (!readVec3(v, s, err)) return fail(p, err);
                s.z = 1;
            } else if (!readVec3(v, s, err)) {
                return fail(p, err);
            }
            t.setLocalScale(s);
        } else {
            return fail(p, "unknown key '" + key + "' (a transform has position, rotation, scale)");
        }
    }
    return true;
}

bool ContentLoader::Build::component(const std::string& typeName, const json& fields, const std::string& path,
                                     SceneObject& o, Scope scope) {
    const ComponentType* type = loader.registry_.find(typeName);
    if (!type) return fail(path, "unknown component '" + typeName + "'");
    if (!type->create) return fail(path, "component '" + typeName + "' cannot be created (abstract)");
    if (!fields.is_object()) return fail(path, "the fields of '" + typeName + "' must be a JSON object");
    Component& c = o.attach(type->create(), /*runAwake=*/false);
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") continue;
        std::string fpath = path + "/" + key;
        if (key == "enabled") {
            if (!value.is_boolean()) return fail(fpath, "enabled must be true or false");
            c.setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* info = type->findField(key);
        if (!info) return fail(fpath, "unknown field '" + key + "' of " + typeName);
        if (!field(c, *info, value, fpath, scope)) return false;
    }
    return true;
}

bool ContentLoader::Build::field(Component& c, const FieldInfo& info, const json& value, const std::string& path,
                                 Scope scope) {
    void* member = info.address(c);
    auto queue = [&](const json& ref, const std::string& refPath, size_t index) {
        if (ref.is_null()) return true;
        if (!ref.is_string() || ref.get<std::string>().rfind('@', 0) != 0)
            return fail(refPath, "a reference must be a text starting with '@' (or null)");
        refs.push_back({Ref<Component>(&c), &info, ref.get<std::string>(), Ref<SceneObject>(scope.root), scope.isScene,
                        file, refPath, index});
        return true;
    };
    switch (info.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return queue(value, path, 0);
        case FieldKind::ObjectRefList:
        case FieldKind::ComponentRefList:
            if (!value.is_array()) return fail(path, "expected a list of references");
            // Every item gets its slot now, so that null items keep the authored indices.
            if (!value.empty()) info.assignRef(member, nullptr, value.size() - 1);
            for (size_t i = 0; i < value.size(); ++i)
                if (!queue(value[i], path + "/" + std::to_string(i), i)) return false;
            return true;
        case FieldKind::Custom: {
            auto conv = loader.converters_.find(info.valueType);
            if (conv == loader.converters_.end()) return fail(path, "no reader for the type of field '" + info.name + "'");
            std::string err = conv->second(value, member);
            return err.empty() ? true : fail(path, err);
        }
        default: {
            std::string err;
            if (!readPlainField(info.kind, value, member, err)) return fail(path, err);
            return true;
        }
    }
}

bool ContentLoader::Build::resolve(const PendingRef& ref) {
    file = ref.file;
    Component* owner = ref.owner.get();
    if (!owner) return true;
    std::string_view text(ref.reference);
    text.remove_prefix(1);  // '@'
    std::string_view componentName;
    if (size_t hash = text.find('#'); hash != std::string_view::npos) {
        componentName = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    SceneObject* target = nullptr;
    if (!text.empty() && text.front() == '/') {
        target = scene.find(text.substr(1));
    } else if (ref.fromScene) {
        target = scene.find(text);
    } else if (SceneObject* scope = ref.scope.get()) {
        target = text.empty() ? scope : scope->find(text);
    }
    if (!target) return fail(ref.path, "reference '" + ref.reference + "' resolves to nothing");

    void* member = ref.field->address(*owner);
    if (ref.field->kind == FieldKind::ObjectRef || ref.field->kind == FieldKind::ObjectRefList) {
        if (!componentName.empty()) return fail(ref.path, "field '" + ref.field->name + "' takes an object, not a component");
        ref.field->assignRef(member, target, ref.index);
        return true;
    }
    const ComponentType* wanted = componentName.empty() ? nullptr : loader.registry_.find(componentName);
    if (!componentName.empty() && !wanted)
        return fail(ref.path, "reference '" + ref.reference + "' names an unknown component");
    for (const auto& c : target->components()) {
        if (wanted && (!c->type() || !c->type()->isA(*wanted))) continue;
        if (ref.field->assignRef(member, c.get(), ref.index)) return true;
    }
    return fail(ref.path, "reference '" + ref.reference + "' has no component that fits field '" + ref.field->name + "'");
}

ContentLoader::ContentLoader(const ComponentRegistry& registry) : registry_(registry) {}

void ContentLoader::addConverter(std::type_index type, FieldConverter converter) {
    converters_[type] = std::move(converter);
}

void ContentLoader::addPart(std::string key, std::string componentType) {
    parts_[std::move(key)] = std::move(componentType);
}

LoadResult ContentLoader::instantiate(const json& entry, const std::string& file, Scene& scene, SceneObject* parent,
                                      bool runAwake) const {
    Build b{*this, scene, file, {}, {}, {}};
    SceneObject* root = b.object(entry, "", parent, Build::Scope{});
    if (root)
        for (const auto& ref : b.refs)
            if (!b.resolve(ref)) break;
    if (!b.error.empty()) {
        for (SceneObject* r : b.roots) {
            r->setActive(false);  // never woken: nothing of it runs before it is freed
            r->destroy();
        }
        log("CONTENT: ", b.error);
        return {nullptr, b.error};
    }
    if (runAwake) root->wakeComponents();
    return {root, {}};
}

LoadResult ContentLoader::loadScene(const json& document, const std::string& file, Scene& scene, bool runAwake) const {
    Build b{*this, scene, file, {}, {}, {}};
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        b.fail("", "a scene file is an object with an \"objects\" list");
    } else {
        for (const auto& [key, v] : document.items())
            if (key != "objects") b.fail("/" + key, "unknown key '" + key + "'");
        const json& objects = document["objects"];
        for (size_t i = 0; i < objects.size() && b.error.empty(); ++i)
            b.object(objects[i], "/objects/" + std::to_string(i), nullptr, Build::Scope{nullptr, true});
        for (const auto& ref : b.refs)
            if (b.error.empty()) b.resolve(ref);
    }
    if (!b.error.empty()) {
        for (SceneObject* r : b.roots) {
            r->setActive(false);
            r->destroy();
        }
        log("CONTENT: ", b.error);
        return {nullptr, b.error};
    }
    if (runAwake)
        for (SceneObject* r : b.roots) r->wakeComponents();
    return {b.roots.empty() ? nullptr : b.roots.front(), {}};
}

}  // namespace engine
