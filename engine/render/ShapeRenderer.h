#pragma once
// ShapeRenderer: a vector shape in the object's local units, filled with the renderer's colour and
// optionally outlined. Rectangles, rounded rectangles and ellipses are centred on the object; polygon
// and line points are local coordinates (z ignored).

#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"

#include <string>
#include <vector>

namespace engine {

class ShapeRenderer : public Renderer {
public:
    std::string shape = "rect";  // "rect", "roundRect", "ellipse", "polygon" or "line"
    Vec2 size{1, 1};
    float cornerRadius = 0.1f;
    std::vector<Vec3> points;
    float lineWidth = 0.05f;     // "line" only
    bool closed = false;         // "line" only: joins the last point to the first
    bool filled = true;
    Color outlineColor = Color::black();
    float outlineWidth = 0;      // world units before scale; 0: no outline

    [[nodiscard]] Rect worldBounds() const override;
    void draw(DrawList& list, const RenderContext& context) override;

    static void reflect(Reflect<ShapeRenderer>& r);

private:
    // The geometry for the current fields; false (logged once) for an unknown shape name.
    bool geometry(ShapeGeometry& out) const;

    mutable std::vector<Vec2> points2d_;
    mutable bool reportedUnknown_ = false;
};

}  // namespace engine
