/*
 * Works out an element's rectangle from its parent's and keeps the Transform's local position in
 * step with the anchor point. The calls without a parent rectangle find one through the cached
 * links, climbing parent by parent, and hand it to the matching Within method, which does the
 * arithmetic. placedAnchor_ and placed_ remember the last placement, so the next sync can tell a
 * moved anchor from a moved object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace engine {
namespace {

Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {lerp(a.x, b.x, t.x), lerp(a.y, b.y, t.y)};
}

const Canvas* drivingCanvas(const SceneObject& object) {
    const Canvas* canvas = object.getComponent<Canvas>();
    return canvas && canvas->isRoot() ? canvas : nullptr;
}

} // namespace

void RectTransform::awake() {
    sync();
}

const RectTransform::Links& RectTransform::links() const {
    const uint64_t version = object().scene().structureVersion();
    if (links_.structureVersion == version) return links_;
    // Components are never taken off an object and every change of parents or components moves
    // the version on, so what was found stays true until then.
    links_ = Links{version, drivingCanvas(object()), nullptr, nullptr};
    if (const SceneObject* parent = object().parent()) {
        links_.parentElement = parent->getComponent<RectTransform>();
        // A canvas beside the parent's RectTransform needs no link here, because the parent's own
        // rect() already answers with that canvas's size.
        if (!links_.parentElement) links_.parentCanvas = drivingCanvas(*parent);
    }
    return links_;
}

Rect RectTransform::rect() const {
    const Links& l = links();
    if (l.ownCanvas) return Rect::fromCenter({0, 0}, l.ownCanvas->size());
    return rectWithin(parentRect(l));
}

Rect RectTransform::rectWithin(const Rect& parent) const {
    const Vec2 parentSize = parent.size();
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 400 *
    // 0.5 + 20 = 220; a pivot of 0.5 then puts the edges at -110 and 110.
    const Vec2 size{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                    parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {{-pivot.x * size.x, -pivot.y * size.y}, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
}

Rect RectTransform::parentRect() const {
    return parentRect(links());
}

Rect RectTransform::parentRect(const Links& l) {
    if (l.parentElement) return l.parentElement->rect();
    // A canvas authored without a rectangle of its own still has the screen's.
    if (l.parentCanvas) return Rect::fromCenter({0, 0}, l.parentCanvas->size());
    return {};
}

void RectTransform::setSize(Vec2 size) {
    const Vec2 parentSize = parentRect().size();
    // Solves rectWithin's size formula for sizeDelta: for a width of 300 over a 200 anchor span it
    // stores 100.
    sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
                 size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

Vec2 RectTransform::anchorPoint(const Rect& parent) const {
    // The pivot picks the point between the anchors: anchors 0 and 1 with a pivot of 0.25 give a
    // quarter of the parent's width, so x is -100 in a parent from -200 to 200.
    const Vec2 t = lerp2(anchorMin, anchorMax, pivot);
    return {parent.min.x + parent.size().x * t.x, parent.min.y + parent.size().y * t.y};
}

void RectTransform::sync() {
    if (const Links& l = links(); !l.ownCanvas) syncWithin(parentRect(l));
}

void RectTransform::syncWithin(const Rect& parent) {
    const Vec2 anchor = anchorPoint(parent);
    Vec3 local = transform().localPosition();
    // The first placement overwrites the local x and y with the authored offset from the anchor; z
    // is kept.
    if (!placed_) {
        local.x = anchor.x + anchoredPosition_.x;
        local.y = anchor.y + anchoredPosition_.y;
        placed_ = true;
    } else if (anchor != placedAnchor_) {
        // Shifting by the anchor's movement keeps any move made by a tween: if the anchor goes
        // from 100 to 150, a local x of 130 becomes 180 and the offset stays 30.
        local.x += anchor.x - placedAnchor_.x;
        local.y += anchor.y - placedAnchor_.y;
    } else {
        anchoredPosition_ = local.xy() - anchor; // the object may have been moved since
        return;
    }
    placedAnchor_ = anchor;
    anchoredPosition_ = local.xy() - anchor;
    transform().setLocalPosition(local);
}

Vec2 RectTransform::anchoredPosition() {
    sync();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    if (const Links& l = links(); !l.ownCanvas) setAnchoredPositionWithin(parentRect(l), position);
}

void RectTransform::setAnchoredPositionWithin(const Rect& parent, Vec2 position) {
    // Brings placedAnchor_ up to date first, since the new position is measured from it.
    syncWithin(parent);
    Vec3 local = transform().localPosition();
    local.x = placedAnchor_.x + position.x;
    local.y = placedAnchor_.y + position.y;
    anchoredPosition_ = position;
    transform().setLocalPosition(local);
}

void RectTransform::syncChain() {
    std::vector<RectTransform*> chain;
    for (SceneObject* o = &object(); o; o = o->parent()) {
        if (Canvas* canvas = o->getComponent<Canvas>(); canvas && canvas->isRoot()) canvas->place();
        if (auto* r = o->getComponent<RectTransform>()) chain.push_back(r);
    }
    // The chain was gathered from the element upwards, so it is walked backwards to place parents
    // before children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->sync();
}

std::array<Vec3, 4> RectTransform::worldCorners() {
    syncChain();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.min.x, r.min.y, 0}), t.transformPoint({r.min.x, r.max.y, 0}),
            t.transformPoint({r.max.x, r.max.y, 0}), t.transformPoint({r.max.x, r.min.y, 0})};
}

Vec3 RectTransform::worldCenter() {
    syncChain();
    return transform().transformPoint(Vec3(rect().center(), 0));
}

void RectTransform::rotate(Vec3 eulerDegrees) {
    transform().rotate(eulerDegrees);
}

void RectTransform::reflect(Reflect<RectTransform>& r) {
    // The last entry is the stored field, not the synced getter. A value written there before the
    // first placement is applied by it; after that, sync works the field out again from the
    // Transform.
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition_);
}

} // namespace engine
