// Building: an instance from a template's prepared form. The steps are taken in the order they
// were read, then the references are filled; on the first fault everything built is taken away.

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using Reference = PreparedTemplate::Reference;
using StepKind = PreparedTemplate::StepKind;

namespace {

// Replays one prepared template into a scene, for a single build. Each Create step appends to
// objects_ and each Attach step to components_, so the slot numbers held in later steps and
// references are plain indexes into these vectors; taking the steps in another order would make
// the numbers point at the wrong entries.
class Instance {
public:
    Instance(const PreparedTemplate& prepared, Scene& scene, SceneObject* parent,
             const std::map<std::type_index, FieldConverter>& converters)
        : prepared_(prepared), scene_(scene), parent_(parent), converters_(converters) {
        objects_.reserve(prepared.objectCount);
        components_.reserve(prepared.componentCount);
    }

    // Builds everything; false (and error()) on the first fault.
    bool build() {
        for (const PreparedTemplate::Step& s : prepared_.steps)
            if (!take(s)) return false;
        // References wait until all steps are done, because a field may point at an object created
        // later than its owner. A false return leaves what was already built in the scene, for
        // instantiate() to remove through tops().
        for (const Reference& ref : prepared_.references)
            if (!fill(ref)) return false;
        return true;
    }
    [[nodiscard]] const std::string& error() const { return error_; }
    // The objects built at the top, under the instance's parent.
    [[nodiscard]] const std::vector<SceneObject*>& tops() const { return tops_; }

private:
    bool fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }

    void* member(uint32_t component, const FieldInfo& field) {
        return field.address(*components_[component]);
    }

    bool take(const PreparedTemplate::Step& s) {
        switch (s.kind) {
        case StepKind::Create: {
            // kOuterParent is UINT32_MAX, a marker and not a slot, so it must be sorted out before
            // objects_ is indexed.
            const bool top = s.object == PreparedTemplate::kOuterParent;
            SceneObject& o = scene_.createObject(s.text, top ? parent_ : objects_[s.object]);
            o.reserve(s.childCount, s.componentCount);
            if (top) tops_.push_back(&o);
            objects_.push_back(&o);
            return true;
        }
        case StepKind::Rename:
            objects_[s.object]->name = s.text;
            return true;
        case StepKind::Tag:
            objects_[s.object]->tag = s.text;
            return true;
        case StepKind::Position:
            objects_[s.object]->transform().setLocalPosition(s.vector);
            return true;
        case StepKind::Rotation:
            objects_[s.object]->transform().setLocalEulerAngles(s.vector);
            return true;
        case StepKind::Scale:
            objects_[s.object]->transform().setLocalScale(s.vector);
            return true;
        case StepKind::Attach:
            // awake() is held back here, since the component's fields and references are not
            // filled yet; instantiate() runs it at the end.
            components_.push_back(&objects_[s.object]->attach(s.type->create(), /*runAwake=*/false));
            return true;
        case StepKind::Enabled:
            components_[s.component]->setEnabled(s.flag);
            return true;
        case StepKind::Value:
            s.field->copy(member(s.component, *s.field), s.value.get());
            return true;
        case StepKind::Convert: {
            auto converter = converters_.find(s.field->valueType);
            if (converter == converters_.end())
                return fail(s.text, "no reader for the type of field '" + s.field->name + "'");
            const std::string err = converter->second(*s.raw, member(s.component, *s.field));
            // An empty text from the converter means success; otherwise fail() stores it behind
            // the value's file and path and yields false.
            return err.empty() || fail(s.text, err);
        }
        case StepKind::Slots:
            // Setting the last item to null sizes the whole list: a count of 3 writes index 2. The
            // count must be at least 1, as 0 - 1 would wrap around.
            s.field->assignRef(member(s.component, *s.field), nullptr, s.count - 1);
            return true;
        case StepKind::Active:
            objects_[s.object]->setActive(s.flag);
            return true;
        }
        return true;
    }

    bool fill(const Reference& ref) {
        SceneObject* target = nullptr;
        if (ref.target == Reference::Target::Object) target = objects_[ref.object];
        if (ref.target == Reference::Target::ScenePath) target = scene_.find(ref.scenePath);
        // Target::Nothing matches neither line above, so it arrives here with a null target, just
        // like a scene path that finds nothing.
        if (!target) return fail(ref.where, "reference '" + ref.reference + "' resolves to nothing");

        const FieldInfo& field = *ref.field;
        void* at = member(ref.component, field);
        if (field.kind == FieldKind::ObjectRef || field.kind == FieldKind::ObjectRefList) {
            if (ref.namesComponent)
                return fail(ref.where, "field '" + field.name + "' takes an object, not a component");
            field.assignRef(at, target, ref.index);
            return true;
        }
        // wanted is null both when no class was written and when the class is unknown;
        // namesComponent tells these apart, so "@bowl/sausage#Nope" fails here while
        // "@bowl/sausage" goes on to the search.
        if (ref.namesComponent && !ref.wanted)
            return fail(ref.where, "reference '" + ref.reference + "' names an unknown component");
        // The first fitting component in the object's order wins. One that assignRef() refuses is
        // passed over, and the search goes on with the next.
        for (const auto& c : target->components()) {
            if (ref.wanted && (!c->type() || !c->type()->isA(*ref.wanted))) continue;
            if (field.assignRef(at, c.get(), ref.index)) return true;
        }
        return fail(ref.where, "reference '" + ref.reference + "' has no component that fits field '" +
                                   field.name + "'");
    }

    const PreparedTemplate& prepared_;
    Scene& scene_;
    SceneObject* parent_;
    const std::map<std::type_index, FieldConverter>& converters_;
    std::vector<SceneObject*> objects_;
    std::vector<Component*> components_;
    std::vector<SceneObject*> tops_;
    std::string error_;
};

} // namespace

LoadResult ContentLoader::failedLoad(const std::string& error) {
    log("CONTENT: ", error);
    return {nullptr, error};
}

LoadResult ContentLoader::instantiate(const PreparedTemplate& prepared, Scene& scene, SceneObject* parent,
                                      bool runAwake) const {
    Instance instance(prepared, scene, parent, converters_);
    if (!instance.build()) {
        // Objects that are not tops hang below one, so destroying the tops takes the whole
        // instance away.
        for (SceneObject* top : instance.tops()) {
            top->setActive(false); // never woken: nothing of it runs before it is freed
            top->destroy();
        }
        return failedLoad(instance.error());
    }
    if (runAwake)
        for (SceneObject* top : instance.tops())
            top->wakeComponents();
    // A template without a Create step under the outer parent yields a null root with an empty
    // error, so ok() is still true.
    return {instance.tops().empty() ? nullptr : instance.tops().front(), {}};
}

} // namespace engine
