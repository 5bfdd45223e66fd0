#include "engine/core/Scene.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Whether `a` comes before `b` in hierarchy order (depth first, parents before children), found
// from their places among their siblings where their paths from the roots part.
bool precedesInHierarchy(const SceneObject& a, const SceneObject& b) {
    auto rootFirst = [](const SceneObject& o) {
        std::vector<const SceneObject*> path;
        for (const SceneObject* at = &o; at; at = at->parent())
            path.push_back(at);
        std::reverse(path.begin(), path.end());
        return path;
    };
    const std::vector<const SceneObject*> pathA = rootFirst(a), pathB = rootFirst(b);
    size_t i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i])
        ++i;
    if (i == pathA.size()) return i < pathB.size(); // a is b, or above it
    if (i == pathB.size()) return false;            // b is above a
    return pathA[i]->siblingIndex() < pathB[i]->siblingIndex();
}

} // namespace

Scene::Scene() = default;

Scene::~Scene() {
    destroyAll();
}

void Scene::destroyAll() {
    tearingDown_ = true;
    routines_.clear();
    delayedCalls_.clear();
    pendingDestroy_.clear();
    while (!roots_.empty())
        destroyNow(*roots_.back());
    tearingDown_ = false;
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (parent)
        parent->attachChild(std::move(object), parent->childCount());
    else
        attachRoot(std::move(object), roots_.size());
    return ref;
}

SceneObject* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (SceneObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Scene::findDeep(std::string_view name) const {
    for (const auto& root : roots_)
        if (SceneObject* found = root->findDeep(name)) return found;
    return nullptr;
}

void Scene::forEachObject(const std::function<void(SceneObject&)>& f) const {
    std::vector<SceneObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        f(*o);
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(it->get());
    }
}

size_t Scene::hierarchyIndex(const SceneObject& object) const {
    if (hierarchyOrderVersion_ != structureVersion_) {
        size_t next = 0;
        forEachObject([&next](SceneObject& o) { o.hierarchyOrder_ = next++; });
        hierarchyOrderVersion_ = structureVersion_;
    }
    return object.hierarchyOrder_;
}

Camera* Scene::mainCamera() const {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* cam : cameras_) {
        const SceneObject& o = cam->object();
        // Only the first camera of an object counts, enabled or not.
        if (!cam->enabled() || o.getComponent<Camera>() != cam || !o.activeInHierarchy()) continue;
        Camera*& earliest = o.tag == "MainCamera" ? tagged : first;
        if (!earliest || precedesInHierarchy(o, earliest->object())) earliest = cam;
    }
    return tagged ? tagged : first;
}

void Scene::collectComponents() {
    // Nothing switched or moved since the last walk: it is still the active tree, in order
    // (components destroyed since read as empty; a component added moved the version on).
    if (walkActivationVersion_ == activationVersion_) return;
    walk_.clear();
    // A screen's first show grows the walk by hundreds at once; room for every component of the
    // scene, grown by doubling, keeps it from growing by copies or by a few at a time.
    if (walk_.capacity() < componentCount_) walk_.reserve(std::max(componentCount_, 2 * walk_.capacity()));
    walkActivationVersion_ = activationVersion_;
    walkReleases_ = HandleTable::releaseCount();
    std::vector<const SceneObject*>& stack = walkStack_;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue; // nothing below an inactive object runs
        for (const auto& c : o->components())
            walk_.push_back({c.get(), c->handle()});
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(it->get());
    }
}

bool Scene::stillLive(const Component& component) const {
    // The walk took only components of objects active in the hierarchy.
    return component.enabled_ &&
           (activationVersion_ == walkActivationVersion_ || component.object().activeInHierarchy());
}

void Scene::runStarts() {
    collectComponents();
    for (const Walked& entry : walk_) {
        Component* c = walked(entry);
        if (!c || c->started_ || !stillLive(*c)) continue;
        c->started_ = true;
        c->start();
    }
}

void Scene::runUpdates() {
    collectComponents();
    for (const Walked& entry : walk_) {
        Component* c = walked(entry);
        if (c && c->started_ && stillLive(*c)) c->update();
    }
}

void Scene::runDelayedCalls() {
    const float now = time_.time;
    // Only calls already due run now; calls scheduled while they run wait for a later frame.
    std::vector<DelayedCall> due;
    auto split = std::stable_partition(delayedCalls_.begin(), delayedCalls_.end(),
                                       [now](const DelayedCall& c) { return !(c.target && c.due <= now); });
    std::move(split, delayedCalls_.end(), std::back_inserter(due));
    delayedCalls_.erase(split, delayedCalls_.end());
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !c.target; });
    std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& call : due) {
        Component* c = call.target.get(); // destroyed or cancelled in the meantime: skipped
        if (!c) continue;
        if (call.memberCall)
            call.memberCall(*c);
        else
            c->callOperation(call.operation, call.argument);
    }
}

void Scene::runRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        if (r.stopped || r.startFrame == time_.frameCount) continue;
        Component* owner = r.owner.get();
        if (!owner || !owner->isActiveAndEnabled()) {
            r.stopped = true;
            continue;
        }
        // Resuming may start new routines (growing the vector), so re-index after the step.
        Routine routine = std::move(r.routine);
        bool running = routine.step(time_.deltaTime);
        RunningRoutine& after = routines_[i];
        after.routine = std::move(routine);
        if (!running) after.stopped = true;
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped; });
}

void Scene::stopRunningRoutinesOf(const Component& owner, RoutineId id) {
    for (auto& r : routines_)
        if (r.owner.get() == &owner && (id == 0 || r.id == id)) r.stopped = true;
}

void Scene::markDestroy(SceneObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingDestroy_.emplace_back(&object);
}

void Scene::flushDestroyed() {
    // onDestroy may destroy more objects: keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<SceneObject>> batch;
        batch.swap(pendingDestroy_);
        for (auto& ref : batch)
            if (SceneObject* o = ref.get()) destroyNow(*o);
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped || !r.owner; });
}

void Scene::destroyNow(SceneObject& object) {
    // Children first, so that a component's onDestroy still finds its parent.
    while (!object.children_.empty())
        destroyNow(*object.children_.back());
    bool active = object.activeInHierarchy();
    componentCount_ -= object.components_.size();
    for (auto& c : object.components_) {
        stopRoutinesOf(*c);
        if (active && c->wasActive_) {
            c->wasActive_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
    }
    std::unique_ptr<SceneObject> owned =
        object.parent_ ? object.parent_->detachChild(object) : detachRoot(object);
    // `owned` frees the object and its components here.
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &object) {
            auto owned = std::move(*it);
            roots_.erase(it);
            treeChanged();
            return owned;
        }
    return nullptr;
}

void Scene::attachRoot(std::unique_ptr<SceneObject> object, size_t index) {
    treeChanged();
    object->parent_ = nullptr;
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<long>(index), std::move(object));
}

} // namespace engine
