#pragma once
// Vector shapes tessellated into a DrawList: rectangle, rounded rectangle, ellipse, polygon (convex or
// simple concave, by ear clipping) and polyline with a width. Geometry is given in the shape's own
// units (world units or pixels) with a map to pixels; widths are in the same units. Fills get a
// one-pixel soft edge unless antiAlias is off. Outlines are centred on the shape's edge.

#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct ShapeStyle {
    bool filled = true;
    Color fill = Color::white();
    Color outline = Color::black();
    float outlineWidth = 0;  // 0: no outline
    bool antiAlias = true;
};

// Axis-aligned rectangle (in the shape's units).
void drawRect(DrawList& list, const Affine2& toPixels, const Rect& rect, const ShapeStyle& style);
// Rectangle with round corners; the radius is clamped to half the shorter side.
void drawRoundRect(DrawList& list, const Affine2& toPixels, const Rect& rect, float radius,
                   const ShapeStyle& style);
// Ellipse with the given radii around a centre.
void drawEllipse(DrawList& list, const Affine2& toPixels, Vec2 center, Vec2 radii, const ShapeStyle& style);
// Simple polygon (either winding, convex or concave, not self-intersecting).
void drawPolygon(DrawList& list, const Affine2& toPixels, std::span<const Vec2> points, const ShapeStyle& style);
// Polyline of a width; closed joins the last point to the first.
void drawPolyline(DrawList& list, const Affine2& toPixels, std::span<const Vec2> points, float width, Color color,
                  bool closed, bool antiAlias = true);

// Geometry helpers (also used by bounds and tests).
// Triangulates a simple polygon into `triangles` (three indices each, into `points`). Returns false
// (and leaves a best-effort fan) when the polygon is degenerate or self-intersecting.
bool triangulatePolygon(std::span<const Vec2> points, std::vector<int>& triangles);
// Appends the outline of an ellipse / rounded rectangle, counter-clockwise, with a segment count
// fine enough for `pixelsPerUnit` (the chord error stays under a quarter pixel).
void appendEllipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float pixelsPerUnit);
void appendRoundRectPoints(std::vector<Vec2>& out, const Rect& rect, float radius, float pixelsPerUnit);

// A whole shape as authored content describes one (a ShapeRenderer, a vector picture of the atlas).
enum class ShapeKind { Rect, RoundRect, Ellipse, Polygon, Line };
// "rect", "roundRect", "ellipse", "polygon", "line"; nullopt for anything else.
[[nodiscard]] std::optional<ShapeKind> parseShapeKind(std::string_view name);

struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 size{1, 1};              // rect, roundRect, ellipse: full size, centred on the origin
    float cornerRadius = 0.1f;    // roundRect
    std::span<const Vec2> points;  // polygon, line
    float lineWidth = 0.05f;      // line
    bool closed = false;          // line
};

// Draws a shape; a line uses style.fill as its colour and ignores the outline.
void drawShape(DrawList& list, const Affine2& toPixels, const ShapeGeometry& shape, const ShapeStyle& style);
// The shape's bounds in its own units, strokes included.
[[nodiscard]] Rect shapeBounds(const ShapeGeometry& shape, float outlineWidth);

}  // namespace engine
