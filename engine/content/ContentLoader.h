#pragma once
// The strict JSON loader of templates and the scene.
//
// An object entry:
//   { "name": "bowl", "tag": "mainAim", "active": true,
//     "transform": { "position": [x, y, z], "rotation": degrees | [x, y, z], "scale": s | [x, y] },
//     "sprite": { ...fields of SpriteRenderer... },        // a part: shorthand for a component entry
//     "components": [ { "type": "TouchDrag", "leftX": -8, "shadow": "@bowl/shadow" } ],
//     "children": [ ...object entries... ],
//     "template": "Prefabs/Tip" }                           // optional: build this object from a template
// A reference field holds a path from the template's root ("@bowl/sausage", "@" is the root itself),
// optionally naming a component on it ("@bowl/sausage#TouchDrag"); "@/Canvas/btnBack" is a path from
// the scene root. Files may contain comments.
//
// Everything unknown is an error naming the file and the JSON path: an unknown key, component or
// field, a value of the wrong type, a reference that resolves to nothing or to the wrong class.
// Creating an instance builds the whole tree, resolves its references, then runs awake() of its
// active components; on an error nothing of the instance is left in the scene.
//
// Reading a template and building it are two steps: prepare() reads the JSON into a
// PreparedTemplate (everything looked up and converted), instantiate() builds from that. Building
// from JSON is the two in a row, so a prepared template builds exactly what its JSON builds.

#include "engine/content/PreparedTemplate.h"
#include "engine/core/Reflect.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>

namespace engine {

class Scene;
class SceneObject;

// Reads a JSON value into a field of a type the loader does not know (a clip reference, an enum).
// Returns an error text, empty on success.
using FieldConverter = std::function<std::string(const nlohmann::json& value, void* member)>;

struct PrepareResult {
    std::shared_ptr<const PreparedTemplate> prepared; // nullptr on error
    std::string error;                                // as LoadResult's
    [[nodiscard]] bool ok() const { return error.empty(); }
};

struct LoadResult {
    SceneObject* root = nullptr; // the instance (nullptr on error)
    std::string error;           // "file: /json/path: what is wrong"; empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

class ContentLoader {
public:
    explicit ContentLoader(const ComponentRegistry& registry = ComponentRegistry::global());

    // Teaches the loader a field type of its own.
    void addConverter(std::type_index type, FieldConverter converter);
    template <class T>
    void addConverter(std::function<std::string(const nlohmann::json&, T&)> read) {
        addConverter(typeid(T),
                     [read](const nlohmann::json& v, void* m) { return read(v, *static_cast<T*>(m)); });
    }
    // Makes `"key": {...}` on an object a shorthand for a component of type `componentType`.
    void addPart(std::string key, std::string componentType);

    // Nested "template" entries are read through this (the Resources class installs it).
    using TemplateSource = std::function<const nlohmann::json*(const std::string& path, std::string& file)>;
    void setTemplateSource(TemplateSource source) { templates_ = std::move(source); }

    // Where a preparation runs. On the main thread values of converter-read types are converted at
    // once; on a worker they are left to the build (converters may read main-thread state), and
    // nested templates come from `templates` instead of the installed source.
    struct PrepareOn {
        bool mainThread = true;
        const TemplateSource* templates = nullptr; // null: the installed source
    };
    // Reads one object entry (a template) into its prepared form. Touches no scene and no engine
    // state: safe on a worker, while nothing registers components or converters.
    [[nodiscard]] PrepareResult prepare(const nlohmann::json& entry, const std::string& file,
                                        PrepareOn where) const;
    [[nodiscard]] PrepareResult prepare(const nlohmann::json& entry, const std::string& file) const;
    // Builds an instance of a prepared template, as instantiate() of its JSON would.
    LoadResult instantiate(const PreparedTemplate& prepared, Scene& scene, SceneObject* parent = nullptr,
                           bool runAwake = true) const;

    // Builds one object entry (a template) under `parent` (nullptr: a scene root). With runAwake false
    // the instance is built and checked but awake() is not run (content checks).
    LoadResult instantiate(const nlohmann::json& entry, const std::string& file, Scene& scene,
                           SceneObject* parent = nullptr, bool runAwake = true) const;
    // Builds a scene file: { "objects": [ ...object entries... ] }. Returns the first root.
    LoadResult loadScene(const nlohmann::json& document, const std::string& file, Scene& scene,
                         bool runAwake = true) const;

private:
    struct Reader;
    // Logs a load's error and returns it.
    static LoadResult failedLoad(const std::string& error);
    const ComponentRegistry& registry_;
    std::map<std::type_index, FieldConverter> converters_;
    std::map<std::string, std::string, std::less<>> parts_;
    TemplateSource templates_;
};

} // namespace engine
