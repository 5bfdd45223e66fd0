#pragma once
// RectTransform: the rectangle of an interface element, placed against its parent's rectangle.
//
// Anchors (anchorMin, anchorMax) are points of the parent's rectangle in 0..1; the element's size is
// the span between them plus sizeDelta, and its pivot (0..1 of its own rectangle) sits at
// anchoredPosition from the anchor point (the anchors' point under the pivot). The rectangle lives in
// the element's own Transform space around the pivot, so the object's rotation and scale turn and
// grow it, and its world corners follow the object like any other.
//
// The Transform's local position is the truth about where the element is: a tween that moves the
// object moves the element. When the parent's rectangle or the anchors change, the position shifts
// with the anchor point, so anchoredPosition stays what it was (sync()).
//
// Elements under a root Canvas get their rectangle from it; an element without a RectTransform
// parent places itself against an empty rectangle at its parent's origin.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    void awake() override;

    // The rectangle in the element's own space (the pivot at the origin).
    [[nodiscard]] Rect rect() const;
    [[nodiscard]] Vec2 size() const { return rect().size(); }
    // Sets the rectangle's size, keeping the anchors (sizeDelta absorbs the difference).
    void setSize(Vec2 size);
    void setWidth(float width) { setSize({width, size().y}); }
    void setHeight(float height) { setSize({size().x, height}); }

    // The pivot's offset from the anchor point.
    [[nodiscard]] Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 position);

    // Corners in world space (screen pixels for an overlay canvas): bottom-left, top-left, top-right,
    // bottom-right. The element and everything above it are placed first, so they are current.
    [[nodiscard]] std::array<Vec3, 4> worldCorners();
    // The world point at the rectangle's centre.
    [[nodiscard]] Vec3 worldCenter();
    // Turns the element about its pivot (Euler degrees, like Transform::rotate).
    void rotate(Vec3 eulerDegrees);

    // Moves the local position along with the anchor point if the parent's rectangle or the anchors
    // changed since the element was last placed. The layout pass calls it every frame.
    void sync();

    // The rectangle of this element's parent, in the parent's space (empty when it has none).
    [[nodiscard]] Rect parentRect() const;

    // The same steps for the layout pass, which walks down the tree and so knows the parent's
    // rectangle already (rect(), sync() and setAnchoredPosition() look it up themselves). Only for
    // elements below a root canvas, not for the canvas's own rectangle.
    [[nodiscard]] Rect rectWithin(const Rect& parent) const;
    void syncWithin(const Rect& parent);
    void setAnchoredPositionWithin(const Rect& parent, Vec2 position);

    static void reflect(Reflect<RectTransform>& r);

private:
    // What the element is placed against, looked up once for each shape of the tree: the root
    // canvas on its own object, the parent's element, or the root canvas on the parent (when the
    // parent has no element of its own).
    struct Links {
        uint64_t structureVersion = 0; // the scene's, when they were looked up (0: never)
        const Canvas* ownCanvas = nullptr;
        const RectTransform* parentElement = nullptr;
        const Canvas* parentCanvas = nullptr;
    };
    [[nodiscard]] const Links& links() const;
    [[nodiscard]] static Rect parentRect(const Links& links);

    [[nodiscard]] Vec2 anchorPoint(const Rect& parent) const;
    // Places the canvas and every element from it down to this one.
    void syncChain();

    // The authored anchoredPosition until the element is first placed (then applied), and the
    // anchored position as of the last placement after that, so a copy made field by field lands
    // where the original is.
    Vec2 anchoredPosition_;
    Vec2 placedAnchor_; // the anchor point the local position was last placed against
    bool placed_ = false;
    mutable Links links_;
};

} // namespace engine
