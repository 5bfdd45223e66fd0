/*
 * Turns one JSON attachment object into an Attachment, giving up at the first malformed field.
 * readAttachment reads the fields shared by all shapes, then picks by type a reader that checks
 * the allowed fields and fills in that shape's geometry and style. Arcs become plain polylines and
 * smoothed polygons denser ones, so neither needs a kind of its own. A failed read can leave the
 * output partly filled, so its contents count only after a true result.
 */
#include "engine/anim/AttachmentReader.h"

#include <algorithm>
#include <cmath>

namespace engine::anim_detail {

namespace {

// An outline without a width of its own gets 2. The width is checked even when there is no outline
// and then reset, so a fill with only "outlineWidth": 3 beside it ends at 0. An outline of width 0
// without a fill is refused too.
bool readPaint(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    bool hasOutline = false;
    if (!r.color(v, path, "fill", out.fill, &out.filled) || !r.color(v, path, "outline", out.outline, &hasOutline)) {
        return false;
    }
    out.outlineWidth = hasOutline ? 2 : 0;
    if (!r.number(v, path, "outlineWidth", out.outlineWidth)) return false;
    if (out.outlineWidth < 0) return r.fail(child(path, "outlineWidth"), "must not be negative");
    if (!hasOutline) out.outlineWidth = 0;
    if (!out.filled && out.outlineWidth <= 0) return r.fail(path, "draws nothing: give it a \"fill\" or an \"outline\"");
    return true;
}

bool readSize(JsonReader& r, const Json& v, const std::string& path, Vec2& size) {
    if (!r.number(v, path, "width", size.x, true) || !r.number(v, path, "height", size.y, true)) return false;
    if (size.x <= 0 || size.y <= 0) return r.fail(path, "width and height must be above 0");
    return true;
}

bool readEllipse(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    out.kind = AttachmentKind::Ellipse;
    // The list has to repeat type, x, y and rotation, although readAttachment has already read
    // them, because object() rejects every field it is not given.
    return r.object(v, path, {"type", "x", "y", "rotation", "width", "height", "fill", "outline", "outlineWidth"}) &&
           readSize(r, v, path, out.size) && readPaint(r, v, path, out);
}

bool readRoundedRect(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    out.kind = AttachmentKind::RoundedRect;
    return r.object(v, path, {"type", "x", "y", "rotation", "width", "height", "radius", "fill", "outline",
                              "outlineWidth"}) &&
           readSize(r, v, path, out.size) && r.number(v, path, "radius", out.cornerRadius) &&
           readPaint(r, v, path, out);
}

// The minimum of 3 applies to the points as written. Each smoothing pass then doubles the count,
// so a triangle with smooth 4 ends at 3 * 16 = 48 points.
bool readPolygon(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    out.kind = AttachmentKind::Polygon;
    int smooth = 0;
    if (!r.object(v, path, {"type", "x", "y", "rotation", "points", "smooth", "fill", "outline", "outlineWidth"}) ||
        !r.points(v, path, "points", out.points, 3) || !r.integer(v, path, "smooth", smooth, 0, 4) ||
        !readPaint(r, v, path, out)) {
        return false;
    }
    out.points = smoothClosed(out.points, smooth);
    return true;
}

// Sets the kind for both readLine and readArc. The stroke colour is kept in fill, and black must
// be set before the read because an absent "color" leaves it alone.
bool readLineStyle(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    out.kind = AttachmentKind::Line;
    out.fill = Color::black();
    if (!r.number(v, path, "width", out.lineWidth, true) || !r.color(v, path, "color", out.fill) ||
        !r.flag(v, path, "roundCaps", out.roundCaps)) {
        return false;
    }
    return out.lineWidth > 0 || r.fail(child(path, "width"), "must be above 0");
}

bool readLine(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    return r.object(v, path, {"type", "x", "y", "rotation", "points", "closed", "width", "color", "roundCaps"}) &&
           r.points(v, path, "points", out.points, 2) && r.flag(v, path, "closed", out.closed) &&
           readLineStyle(r, v, path, out);
}

bool readArc(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    // Without "from" and "to" the arc is the half circle from 0 to 180 degrees.
    float radius = 0, from = 0, to = 180;
    if (!r.object(v, path, {"type", "x", "y", "rotation", "radius", "from", "to", "width", "color", "roundCaps"}) ||
        !r.number(v, path, "radius", radius, true) || !r.number(v, path, "from", from) ||
        !r.number(v, path, "to", to) || !readLineStyle(r, v, path, out)) {
        return false;
    }
    if (radius <= 0) return r.fail(child(path, "radius"), "must be above 0");
    out.points = arcPoints(radius, from, to);
    return true;
}

bool readPicture(JsonReader& r, const Json& v, const std::string& path, Attachment& out) {
    out.kind = AttachmentKind::Picture;
    return r.object(v, path, {"type", "x", "y", "rotation", "picture", "width", "height"}) &&
           r.text(v, path, "picture", out.picture, true) && readSize(r, v, path, out.size);
}

}  // namespace

std::vector<Vec2> arcPoints(float radius, float fromDegrees, float toDegrees) {
    // About one point every 8 degrees: smooth at any size the renderer shows a skeleton.
    int segments = std::max(2, static_cast<int>(std::ceil(std::fabs(toDegrees - fromDegrees) / 8.0f)));
    // Both ends are included, giving one point more than segments: 0 to 180 makes ceil(22.5) = 23
    // segments and 24 points. An end below the start runs the arc backwards, and equal angles
    // still give 3 coinciding points.
    std::vector<Vec2> points;
    for (int i = 0; i <= segments; ++i) {
        float a = lerp(fromDegrees, toDegrees, static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
        points.push_back(Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

std::vector<Vec2> smoothClosed(const std::vector<Vec2>& points, int iterations) {
    std::vector<Vec2> current = points;
    for (int it = 0; it < iterations && current.size() >= 3; ++it) {
        std::vector<Vec2> next;
        next.reserve(current.size() * 2);
        // Replaces each edge by its points at one and three quarters, which drops the original
        // corners: (0,0) to (4,0) leaves (1,0) and (3,0). The modulo adds the edge from the last
        // point back to the first.
        for (size_t i = 0; i < current.size(); ++i) {
            Vec2 a = current[i], b = current[(i + 1) % current.size()];
            next.push_back(a + (b - a) * 0.25f);
            next.push_back(a + (b - a) * 0.75f);
        }
        current = std::move(next);
    }
    return current;
}

bool readAttachment(JsonReader& r, const Json& value, const std::string& path, Attachment& out) {
    if (!value.is_object()) return r.fail(path, "expected an object");
    std::string type;
    Vec2 offset;
    float rotation = 0;
    if (!r.text(value, path, "type", type, true) || !r.number(value, path, "x", offset.x) ||
        !r.number(value, path, "y", offset.y) || !r.number(value, path, "rotation", rotation)) {
        return false;
    }
    // The rotation turns the shape about its own origin before the offset moves it, so x and y are
    // not rotated.
    out.placement = Affine2::translation(offset) * Affine2::rotation(rotation);
    if (type == "ellipse") return readEllipse(r, value, path, out);
    if (type == "roundedRect") return readRoundedRect(r, value, path, out);
    if (type == "polygon") return readPolygon(r, value, path, out);
    if (type == "line") return readLine(r, value, path, out);
    if (type == "arc") return readArc(r, value, path, out);
    if (type == "picture") return readPicture(r, value, path, out);
    return r.fail(child(path, "type"),
                  "unknown attachment type \"" + type + "\" (ellipse, roundedRect, polygon, line, arc, picture)");
}

}  // namespace engine::anim_detail
