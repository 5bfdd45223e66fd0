#pragma once
// A template read once into the form that builds an instance fastest: the steps the loader takes to
// build it, with every component type resolved to its registered class, every field name to its
// field description, every value converted and every reference path resolved to the object it
// names inside the template. Building an instance is then a walk over these steps: no JSON, no
// name looked up, nothing converted twice (a value of a field type the loader reads by a converter
// of the game's, prepared away from the main thread, is converted when the instance is built).
//
// A prepared template holds no scene objects and touches no engine state, so it can be made on a
// worker; it is read-only once made and shared by the instances built from it.

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct FieldInfo;
class ComponentType;

struct PreparedTemplate {
    static constexpr uint32_t kOuterParent = UINT32_MAX; // the parent the instance is built under

    enum class StepKind : uint8_t {
        Create,   // a new object named `text` under object `object` (or kOuterParent): the next object slot
        Rename,   // object `object` takes the name `text` (an entry naming the template it is built from)
        Tag,      // object `object` gets the tag `text`
        Position, // local position `vector`
        Rotation, // local Euler angles `vector`
        Scale,    // local scale `vector`
        Attach,   // a new component of `type` on object `object`: the next component slot
        Enabled,  // component `component` enabled or not (`flag`)
        Value,    // field `field` of component `component` takes the converted `value`
        Convert,  // field `field` of component `component` is read from `raw` by the loader's converter
        Slots,    // the reference list `field` of component `component` gets `count` empty items
        Active,   // object `object` is switched on or off (`flag`)
    };

    struct Step {
        StepKind kind;
        bool flag = false;
        uint32_t object = 0;
        uint32_t component = 0;
        uint32_t count = 0;
        // Create: how many children and components the object gets, so that its lists are made
        // with room for them at once.
        uint32_t childCount = 0;
        uint32_t componentCount = 0;
        const ComponentType* type = nullptr;
        const FieldInfo* field = nullptr;
        Vec3 vector;
        std::string text;                          // a name or tag; for Convert the value's "file: path"
        std::shared_ptr<const void> value;         // Value: of the field's own type
        std::shared_ptr<const nlohmann::json> raw; // Convert: the authored value
    };

    // A reference field to fill once every object is built.
    struct Reference {
        enum class Target : uint8_t {
            Object,    // the object in slot `object`
            ScenePath, // the object at `scenePath` from the scene root
            Nothing,   // the path names no object of the template: the build fails here
        };
        Target target = Target::Object;
        uint32_t component = 0; // the component slot that holds the field
        const FieldInfo* field = nullptr;
        uint32_t index = 0;                    // the item of a reference list
        uint32_t object = 0;                   // Target::Object
        std::string scenePath;                 // Target::ScenePath
        std::string reference;                 // as authored, for messages ("@bowl/sausage#TouchDrag")
        const ComponentType* wanted = nullptr; // the class named after '#' (null: none, or unknown)
        bool namesComponent = false;           // a '#' part was written
        std::string where;                     // "file: /json/path" of the reference
    };

    std::vector<Step> steps;
    std::vector<Reference> references;
    uint32_t objectCount = 0;
    uint32_t componentCount = 0;
};

} // namespace engine
