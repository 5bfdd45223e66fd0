#pragma once
// Vector shapes tessellated into a DrawList: rectangle, rounded rectangle, ellipse, polygon (convex or
// simple concave, by ear clipping) and polyline with a width. Geometry is given in the shape's own
// units (world units or pixels) with a map to pixels; widths are in the same units. Fills get a
// one-pixel soft edge unless antiAlias is off. Outlines are centred on the shape's edge.

#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"

#include <span>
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
// Signed area: positive for counter-clockwise points in a y-up space.
[[nodiscard]] float signedArea(std::span<const Vec2> points);
// Triangulates a simple polygon into `triangles` (three indices each, into `points`). Returns false
// (and leaves a best-effort fan) when the polygon is degenerate or self-intersecting.
bool triangulatePolygon(std::span<const Vec2> points, std::vector<int>& triangles);
// Appends the outline of an ellipse / rounded rectangle, counter-clockwise, with a segment count
// fine enough for `pixelsPerUnit` (the chord error stays under a quarter pixel).
void appendEllipsePoints(std::vector<Vec2>& out, Vec2 center, Vec2 radii, float pixelsPerUnit);
void appendRoundRectPoints(std::vector<Vec2>& out, const Rect& rect, float radius, float pixelsPerUnit);

}  // namespace engine
