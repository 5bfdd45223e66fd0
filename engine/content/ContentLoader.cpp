// Reading: a template's JSON into its prepared form. Every check of the content happens here, in the
// order the entries are written, except the two that need the built objects (a value read by a
// converter left to the build, the component a reference picks); those the build makes, in the same
// order, so an entry's first fault is reported whichever way it is loaded.

#include "engine/content/ContentLoader.h"

#include "engine/content/FieldReader.h"
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

using nlohmann::json;
using Step = PreparedTemplate::Step;
using StepKind = PreparedTemplate::StepKind;
using Reference = PreparedTemplate::Reference;

namespace {

// The keys an object entry may hold besides the registered part keys; object() rejects others, so
// a new key must be added here as well as read there.
const char* const kObjectKeys[] = {"name",       "tag",      "active",  "transform",
                                   "components", "children", "template"};
// Deep enough for any authored content; a template that includes itself stops here.
constexpr int kMaxNesting = 16;
// Stands for no object: a failed lookup in find, a scope whose root is not set yet, or a pending
// reference that starts from the scene root.
constexpr uint32_t kNone = UINT32_MAX;

bool isObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}

std::string where(const std::string& file, const std::string& path) {
    return file + ": " + (path.empty() ? "/" : path);
}

} // namespace

// The working state of one load. The walk goes depth first through the entry and its templates,
// appending build steps to out and numbering objects and components as they appear. References are
// only queued on the way, since they may name objects read later; resolve() settles them once the
// tree is complete. After a failure the half-filled state is dropped.
struct ContentLoader::Reader {
    const ContentLoader& loader;
    const TemplateSource& templates;
    bool mainThread;
    std::string file;
    std::string error;
    PreparedTemplate out;

    // The tree as it will be built, for resolving reference paths by name.
    std::vector<std::string> names;
    // Indexed by object slot, like names, so create() must extend both together; the slots inside
    // are in creation order.
    std::vector<std::vector<uint32_t>> children;

    struct PendingRef {
        Reference ref;
        uint32_t scope; // the object relative paths start from; kNone: the scene root
    };
    std::vector<PendingRef> pending;
    // How many templates are open around the entry being read.
    int nesting = 0;

    // Where references of an entry resolve from: the outermost object of its file, or the scene.
    struct Scope {
        uint32_t root = kNone;
        bool isScene = false;
    };

    // Keeps only the first fault, so later calls cannot hide it. It always returns false, so bool
    // readers can fail in one statement; readers returning an optional must return nullopt
    // themselves.
    bool fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = where(file, path) + ": " + what;
        return false;
    }
    // The reference points into the vector and is good only until the next step is added, so fill
    // it in at once.
    Step& step(StepKind kind) {
        out.steps.push_back(Step{kind});
        return out.steps.back();
    }

    std::optional<uint32_t> object(const json& entry, const std::string& path, uint32_t parent, Scope scope);
    std::optional<uint32_t> nested(const json& entry, const std::string& path, uint32_t parent);
    uint32_t create(std::string name, uint32_t parent);
    bool transform(const json& value, const std::string& path, uint32_t slot);
    bool component(const std::string& typeName, const json& fields, const std::string& path, uint32_t slot,
                   Scope scope);
    bool field(uint32_t component, const FieldInfo& info, const json& value, const std::string& path,
               Scope scope);
    bool queue(uint32_t component, const FieldInfo& info, const json& ref, const std::string& path,
               size_t index, Scope scope);
    [[nodiscard]] uint32_t find(uint32_t from, std::string_view path) const;
    void countRoom();
    void resolve();
};

// The new slot is not stored in the step: its object field holds the parent, and the slot is
// implied by the order of the Create steps. countRoom depends on that, so objects must be created
// nowhere else.
uint32_t ContentLoader::Reader::create(std::string name, uint32_t parent) {
    const uint32_t slot = out.objectCount++;
    Step& s = step(StepKind::Create);
    s.object = parent;
    s.text = name;
    names.push_back(std::move(name));
    children.emplace_back();
    if (parent != PreparedTemplate::kOuterParent) children[parent].push_back(slot);
    return slot;
}

std::optional<uint32_t> ContentLoader::Reader::nested(const json& entry, const std::string& path,
                                                      uint32_t parent) {
    // Requires the key to be present, since operator[] on a const json does not add it; object()
    // checks this first.
    const json& name = entry["template"];
    if (!name.is_string()) {
        fail(path + "/template", "a template path must be a text");
        return std::nullopt;
    }
    // Sixteen templates may be open inside one another; the seventeenth is refused, which ends a
    // cycle with an error instead of exhausting the stack.
    if (nesting >= kMaxNesting) {
        fail(path + "/template", "templates nested more than " + std::to_string(kMaxNesting) +
                                     " deep (does a template include itself?)");
        return std::nullopt;
    }
    std::string nestedFile;
    // An unset source is reported like an unknown template. The returned document is still being
    // read while deeper templates are fetched, so the source must keep it alive until then.
    const json* doc = templates ? templates(name.get<std::string>(), nestedFile) : nullptr;
    if (!doc) {
        fail(path + "/template", "no template '" + name.get<std::string>() + "'");
        return std::nullopt;
    }
    std::string outerFile = std::move(file);
    // Faults inside the template name its own file with paths from its top, so the outer name is
    // put aside and restored afterwards.
    file = std::move(nestedFile);
    ++nesting;
    // A fresh scope makes the template's relative references start at its own outermost object,
    // not at that of the including file.
    std::optional<uint32_t> slot = object(*doc, "", parent, Scope{});
    --nesting;
    file = std::move(outerFile);
    return slot;
}

// Reads one entry and returns its slot, or nothing once a fault is recorded. A template entry
// first builds the template's object under the same parent; the entry's own tag, transform,
// components and children are then applied on top of it.
std::optional<uint32_t> ContentLoader::Reader::object(const json& entry, const std::string& path,
                                                      uint32_t parent, Scope scope) {
    if (!entry.is_object()) {
        fail(path, "an object entry must be a JSON object");
        return std::nullopt;
    }
    // Keys are checked before any step is added, so a misspelt one is reported ahead of faults in
    // the entry's values.
    for (const auto& [key, value] : entry.items())
        if (!isObjectKey(key) && !loader.parts_.count(key)) {
            fail(path + "/" + key, "unknown key '" + key + "'");
            return std::nullopt;
        }

    uint32_t o = 0;
    if (entry.contains("template")) {
        std::optional<uint32_t> built = nested(entry, path, parent);
        if (!built) return std::nullopt;
        o = *built;
        if (auto n = entry.find("name"); n != entry.end() && n->is_string()) {
            step(StepKind::Rename).object = o;
            out.steps.back().text = n->get<std::string>();
            // Kept in line with the Rename step, so that reference paths find the object under its
            // new name.
            names[o] = n->get<std::string>();
        }
    } else {
        std::string name = "Object";
        if (auto n = entry.find("name"); n != entry.end()) {
            if (!n->is_string()) {
                fail(path + "/name", "a name must be a text");
                return std::nullopt;
            }
            name = n->get<std::string>();
        }
        o = create(std::move(name), parent);
    }
    // Only the outermost object of a file gets here with no root. The scope is passed by value, so
    // its descendants inherit this root while the caller's copy is unchanged. In a scene the root
    // stays unset.
    if (!scope.isScene && scope.root == kNone) scope.root = o;

    if (auto t = entry.find("tag"); t != entry.end()) {
        if (!t->is_string()) {
            fail(path + "/tag", "a tag must be a text");
            return std::nullopt;
        }
        Step& s = step(StepKind::Tag);
        s.object = o;
        s.text = t->get<std::string>();
    }
    if (auto t = entry.find("transform"); t != entry.end())
        if (!transform(*t, path + "/transform", o)) return std::nullopt;

    // nlohmann::json keeps object keys sorted, so parts are attached in alphabetical order
    // whatever order the file uses, and before anything in the components list.
    for (const auto& [key, value] : entry.items()) {
        auto part = loader.parts_.find(key);
        if (part == loader.parts_.end()) continue;
        if (!component(part->second, value, path + "/" + key, o, scope)) return std::nullopt;
    }
    if (auto cs = entry.find("components"); cs != entry.end()) {
        if (!cs->is_array()) {
            fail(path + "/components", "components must be a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < cs->size(); ++i) {
            const json& c = (*cs)[i];
            std::string cpath = path + "/components/" + std::to_string(i);
            // The order of the tests matters: indexing a const json by a missing key is not
            // allowed, so contains must come before c["type"].
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                fail(cpath, "a component entry needs a \"type\" text");
                return std::nullopt;
            }
            // The whole entry is passed as the fields, which is why component() skips the key
            // "type".
            if (!component(c["type"].get<std::string>(), c, cpath, o, scope)) return std::nullopt;
        }
    }
    if (auto ch = entry.find("children"); ch != entry.end()) {
        if (!ch->is_array()) {
            fail(path + "/children", "children must be a list");
            return std::nullopt;
        }
        // Children share this entry's scope, so a reference deep in the file still starts from the
        // file's outermost object.
        for (size_t i = 0; i < ch->size(); ++i)
            if (!object((*ch)[i], path + "/children/" + std::to_string(i), o, scope)) return std::nullopt;
    }
    // Read last, so the Active step follows all the steps of the object's components and children.
    if (auto a = entry.find("active"); a != entry.end()) {
        if (!a->is_boolean()) {
            fail(path + "/active", "active must be true or false");
            return std::nullopt;
        }
        Step& s = step(StepKind::Active);
        s.object = o;
        s.flag = a->get<bool>();
    }
    return o;
}

// Each key present adds one step. A key left out adds none, so an entry that only moves a template
// keeps the template's rotation and scale.
bool ContentLoader::Reader::transform(const json& value, const std::string& path, uint32_t slot) {
    if (!value.is_object()) return fail(path, "a transform must be a JSON object");
    for (const auto& [key, v] : value.items()) {
        std::string p = path + "/" + key;
        std::string err;
        Vec3 read;
        StepKind kind = StepKind::Position;
        if (key == "position") {
            if (!readVec3(v, read, err)) return fail(p, err);
        } else if (key == "rotation") {
            kind = StepKind::Rotation;
            // A plain number turns about z only: 90 becomes (0, 0, 90).
            if (v.is_number()) {
                const std::optional<float> angle = jsonFloat(v);
                if (!angle) return fail(p, "a number beyond the range of a float");
                read = {0, 0, *angle};
            } else if (!readVec3(v, read, err)) {
                return fail(p, err);
            }
        } else if (key == "scale") {
            kind = StepKind::Scale;
            read = Vec3::one();
            // A number scales all three axes alike, so 2 gives (2, 2, 2), while a pair such as [2,
            // 3] leaves depth unscaled and gives (2, 3, 1).
            if (v.is_number()) {
                const std::optional<float> k = jsonFloat(v);
                if (!k) return fail(p, "a number beyond the range of a float");
                read = {*k, *k, *k};
            } else if (v.is_array() && v.size() == 2) {
                if (!readVec3(v, read, err)) return fail(p, err);
                read.z = 1;
            } else if (!readVec3(v, read, err)) {
                return fail(p, err);
            }
        } else {
            return fail(p, "unknown key '" + key + "' (a transform has position, rotation, scale)");
        }
        Step& s = step(kind);
        s.object = slot;
        s.vector = read;
    }
    return true;
}

// Adds an Attach step and then one or more steps for the fields that need them. The steps point
// straight at the registry's types and fields, so the registry must outlive the prepared template.
bool ContentLoader::Reader::component(const std::string& typeName, const json& fields,
                                      const std::string& path, uint32_t slot, Scope scope) {
    const ComponentType* type = loader.registry_.find(typeName);
    if (!type) return fail(path, "unknown component '" + typeName + "'");
    if (!type->create) return fail(path, "component '" + typeName + "' cannot be created (abstract)");
    if (!fields.is_object()) return fail(path, "the fields of '" + typeName + "' must be a JSON object");
    // Components are numbered across the whole load in the order of their Attach steps; later
    // steps and references know a component by this number alone.
    const uint32_t c = out.componentCount++;
    Step& attach = step(StepKind::Attach);
    attach.object = slot;
    attach.type = type;
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") continue;
        std::string fpath = path + "/" + key;
        // Handled before the field lookup, so a component's own field of this name could not be
        // set from JSON.
        if (key == "enabled") {
            if (!value.is_boolean()) return fail(fpath, "enabled must be true or false");
            Step& s = step(StepKind::Enabled);
            s.component = c;
            s.flag = value.get<bool>();
            continue;
        }
        const FieldInfo* info = type->findField(key);
        if (!info) return fail(fpath, "unknown field '" + key + "' of " + typeName);
        if (!field(c, *info, value, fpath, scope)) return false;
    }
    return true;
}

bool ContentLoader::Reader::queue(uint32_t component, const FieldInfo& info, const json& ref,
                                  const std::string& path, size_t index, Scope scope) {
    // Null is valid and queues nothing, leaving the field untouched by this load.
    if (ref.is_null()) return true;
    // Searching backwards from position 0 tests just the first character, so an '@' further on
    // does not count.
    if (!ref.is_string() || ref.get<std::string>().rfind('@', 0) != 0)
        return fail(path, "a reference must be a text starting with '@' (or null)");
    // A scene entry has no root object, so its references are marked as starting from the scene
    // root.
    PendingRef p{{}, scope.isScene ? kNone : scope.root};
    p.ref.component = component;
    p.ref.field = &info;
    p.ref.index = static_cast<uint32_t>(index);
    p.ref.reference = ref.get<std::string>();
    // Recorded now because file will have changed by the time resolve() runs.
    p.ref.where = where(file, path);
    pending.push_back(std::move(p));
    return true;
}

// Turns one JSON value into steps by the kind of field: references are queued, lists first get
// their slots, and other values are read into storage from makeValue or left as JSON for the
// build.
bool ContentLoader::Reader::field(uint32_t component, const FieldInfo& info, const json& value,
                                  const std::string& path, Scope scope) {
    switch (info.kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        return queue(component, info, value, path, 0, scope);
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList: {
        if (!value.is_array()) return fail(path, "expected a list of references");
        // Every item gets its slot first, so that null items keep the authored indices.
        if (!value.empty()) {
            Step& s = step(StepKind::Slots);
            s.component = component;
            s.field = &info;
            s.count = static_cast<uint32_t>(value.size());
        }
        // For [null, "@A"] the Slots step asks for two, and the one reference queued carries index
        // 1.
        for (size_t i = 0; i < value.size(); ++i)
            if (!queue(component, info, value[i], path + "/" + std::to_string(i), i, scope)) return false;
        return true;
    }
    case FieldKind::Custom: {
        auto conv = loader.converters_.find(info.valueType);
        if (conv == loader.converters_.end())
            return fail(path, "no reader for the type of field '" + info.name + "'");
        // Off the main thread the converter must not run here, so the JSON is copied into the step
        // along with its place in the file, for the build to convert and report on.
        if (!mainThread || !info.makeValue) {
            Step& s = step(StepKind::Convert);
            s.component = component;
            s.field = &info;
            s.raw = std::make_shared<const json>(value);
            s.text = where(file, path);
            return true;
        }
        // makeValue supplies typeless storage of the field's type for the converter to fill; an
        // empty text back from the converter means success.
        std::shared_ptr<void> converted = info.makeValue();
        std::string err = conv->second(value, converted.get());
        if (!err.empty()) return fail(path, err);
        Step& s = step(StepKind::Value);
        s.component = component;
        s.field = &info;
        s.value = std::move(converted);
        return true;
    }
    // Plain kinds are read here on whichever thread this runs, as no converter is involved.
    default: {
        if (!info.makeValue) return fail(path, "no reader for the type of field '" + info.name + "'");
        std::shared_ptr<void> read = info.makeValue();
        std::string err;
        if (!readPlainField(info.kind, value, read.get(), err)) return fail(path, err);
        Step& s = step(StepKind::Value);
        s.component = component;
        s.field = &info;
        s.value = std::move(read);
        return true;
    }
    }
}

// The same walk as SceneObject::find, over the tree as it will be built.
uint32_t ContentLoader::Reader::find(uint32_t from, std::string_view path) const {
    // An empty path returns the start itself, so "@" alone means the scope's root. Where siblings
    // share a name, the first created wins.
    uint32_t at = from;
    while (!path.empty() && at != kNone) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        uint32_t next = kNone;
        for (uint32_t child : children[at])
            if (names[child] == part) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// Totals the components and children of each object, including those an outer entry added to a
// template's object, so it must run after the whole walk. The pointers into out.steps hold only
// because no step is added here.
void ContentLoader::Reader::countRoom() {
    std::vector<Step*> creates;
    creates.reserve(out.objectCount);
    for (Step& s : out.steps) {
        if (s.kind == StepKind::Create) creates.push_back(&s);
        // An Attach step always follows the Create step of its object, so the slot is already in
        // creates.
        if (s.kind == StepKind::Attach) ++creates[s.object]->componentCount;
    }
    for (size_t slot = 0; slot < creates.size(); ++slot)
        creates[slot]->childCount = static_cast<uint32_t>(children[slot].size());
}

void ContentLoader::Reader::resolve() {
    countRoom();
    out.references.reserve(pending.size());
    for (PendingRef& p : pending) {
        Reference& ref = p.ref;
        std::string_view text(ref.reference);
        text.remove_prefix(1); // '@'
        // "@Door/Handle#Button" splits into the path Door/Handle and the type Button.
        // namesComponent stays true even if the registry does not know the type, which keeps that
        // case apart from a reference naming no type.
        if (size_t hash = text.find('#'); hash != std::string_view::npos) {
            ref.namesComponent = true;
            ref.wanted = loader.registry_.find(text.substr(hash + 1));
            text = text.substr(0, hash);
        }
        // A leading slash leaves the file's own tree: "@/Hud/Score" is stored as the scene path
        // Hud/Score, to be looked up at build time.
        if (!text.empty() && text.front() == '/') {
            ref.target = Reference::Target::ScenePath;
            ref.scenePath = text.substr(1);
        } else if (p.scope == kNone) {
            ref.target = Reference::Target::ScenePath;
            ref.scenePath = text;
        } else {
            // The tree is complete by now, so names given or changed later in the file are found.
            // A path that leads nowhere is no error here; it is marked as Nothing for the build to
            // deal with.
            ref.object = find(p.scope, text);
            ref.target = ref.object == kNone ? Reference::Target::Nothing : Reference::Target::Object;
        }
        out.references.push_back(std::move(ref));
    }
}

ContentLoader::ContentLoader(const ComponentRegistry& registry) : registry_(registry) {}

void ContentLoader::addConverter(std::type_index type, FieldConverter converter) {
    // Registering the same type again replaces the earlier converter.
    converters_[type] = std::move(converter);
}

void ContentLoader::addPart(std::string key, std::string componentType) {
    // The key then works as a shorthand in object entries, its value being the component's fields;
    // a repeated key takes the newer type.
    parts_[std::move(key)] = std::move(componentType);
}

// Touches no scene: the result is either an error with no template, or a finished template that is
// const from then on and can be shared. Templates given in on take the place of the loader's own
// source.
PrepareResult ContentLoader::prepare(const json& entry, const std::string& file, PrepareOn on) const {
    Reader r{*this, on.templates ? *on.templates : templates_, on.mainThread, file, {}, {}};
    if (r.object(entry, "", PreparedTemplate::kOuterParent, Reader::Scope{})) r.resolve();
    if (!r.error.empty()) return {nullptr, std::move(r.error)};
    return {std::make_shared<const PreparedTemplate>(std::move(r.out)), {}};
}

PrepareResult ContentLoader::prepare(const json& entry, const std::string& file) const {
    return prepare(entry, file, PrepareOn{});
}

LoadResult ContentLoader::instantiate(const json& entry, const std::string& file, Scene& scene,
                                      SceneObject* parent, bool runAwake) const {
    // The entry is read in full first, so a fault found while reading leaves the scene unchanged.
    PrepareResult prepared = prepare(entry, file);
    if (!prepared.ok()) return failedLoad(prepared.error);
    return instantiate(*prepared.prepared, scene, parent, runAwake);
}

// Reads all the scene's objects with one Reader, so they share one numbering and are built
// together. A fault in any of them stops the load before the first object is built.
LoadResult ContentLoader::loadScene(const json& document, const std::string& file, Scene& scene,
                                    bool runAwake) const {
    Reader r{*this, templates_, true, file, {}, {}};
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        r.fail("", "a scene file is an object with an \"objects\" list");
    } else {
        // The loop runs on after a fault, but fail() keeps the first, and the loop over the
        // objects below is then skipped.
        for (const auto& [key, v] : document.items())
            if (key != "objects") r.fail("/" + key, "unknown key '" + key + "'");
        const json& objects = document["objects"];
        // Each entry is a top-level object with a scene scope, so a reference from one to another
        // is kept as a scene path instead of being resolved to a slot.
        for (size_t i = 0; i < objects.size() && r.error.empty(); ++i)
            r.object(objects[i], "/objects/" + std::to_string(i), PreparedTemplate::kOuterParent,
                     Reader::Scope{kNone, true});
        if (r.error.empty()) r.resolve();
    }
    if (!r.error.empty()) return failedLoad(r.error);
    return instantiate(r.out, scene, nullptr, runAwake);
}

} // namespace engine
