#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    // Only a switch or a change of the tree moves the answer, and either moves the version on;
    // the parents' answers are kept too, so that asking for each object of a subtree after a
    // switch walks up the tree once.
    const uint64_t version = scene_.activationVersion_;
    if (activeCheckedAt_ != version) {
        activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
        activeCheckedAt_ = version;
    }
    return activeInHierarchy_;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    scene_.activationChanged();
    if (parentActive) notifyActivation(active);
}

void SceneObject::notifyActivation(bool nowActive) {
    notifyActivation(nowActive, scene_.activationVersion_);
}

void SceneObject::notifyActivation(bool nowActive, uint64_t checked) {
    // Whether this object is still in the state being notified: a callback may have switched it or
    // an object above it again, or moved it (that change notified already). Only a switch or a
    // change of the tree can, so the walk up the parents is made only after one.
    const auto stillNotified = [&] {
        if (scene_.activationVersion_ == checked) return true;
        if (activeInHierarchy() != nowActive) return false;
        checked = scene_.activationVersion_;
        return true;
    };
    // Components of this object and every descendant whose own flag is set follow the change.
    // Iterate by index: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!stillNotified()) return;
        Component* c = components_[i].get();
        if (nowActive && !c->awoken_) {
            c->awoken_ = true;
            c->awake();
            if (!stillNotified()) return;
        }
        bool live = nowActive && c->enabled_;
        if (live != c->wasActive_) {
            c->wasActive_ = live;
            if (live) {
                c->onEnable();
            } else {
                scene_.stopRoutinesOf(*c);
                c->onDisable();
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i].get();
        if (child->activeSelf_) child->notifyActivation(nowActive, checked);
    }
}

SceneObject* SceneObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    size_t from = siblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    scene_.treeChanged();
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
}

void SceneObject::reserve(size_t childCount, size_t componentCount) {
    children_.reserve(childCount);
    components_.reserve(componentCount);
}

SceneObject& SceneObject::createChild(std::string childName) {
    return scene_.createObject(std::move(childName), this);
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findDeep(std::string_view descendantName) {
    if (name == descendantName) return this;
    for (const auto& c : children_)
        if (SceneObject* found = c->findDeep(descendantName)) return found;
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

Component& SceneObject::attach(std::unique_ptr<Component> component, bool runAwake) {
    assert(component && !component->owner_ && "SceneObject::attach: a component belongs to one object");
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    ++scene_.componentCount_;
    scene_.treeChanged();
    if (runAwake && activeInHierarchy()) {
        c.awoken_ = true;
        c.awake();
        if (c.enabled_ && activeInHierarchy() && !c.wasActive_) {
            c.wasActive_ = true;
            c.onEnable();
        }
    }
    return c;
}

void SceneObject::wakeComponents() {
    if (activeInHierarchy()) notifyActivation(true);
}

void SceneObject::destroy() {
    scene_.markDestroy(*this);
}

void SceneObject::attachChild(std::unique_ptr<SceneObject> child, size_t index) {
    scene_.treeChanged();
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == &child) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            scene_.treeChanged();
            return owned;
        }
    return nullptr;
}

} // namespace engine
