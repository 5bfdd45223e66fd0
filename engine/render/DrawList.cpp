/*
 * Records triangles in paint order, groups them into commands that share a texture and a clip, and
 * sends the commands to a device. Each primitive starts with beginPrimitive(), then adds its
 * vertices and the triangles that join them. Once the list is complete, cullHidden() may drop
 * primitives that lie under opaque rectangles or out of sight, and flush() draws what remains.
 * Indices count from the first vertex of their command, so vertices can stay where they are when
 * indices are removed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// How many opaque rectangles cullHidden remembers: the largest ones hide nearly all that is hidden.
constexpr size_t kMaxCovers = 16;

bool isEmpty(const PixelRect& r) {
    return r.width <= 0 || r.height <= 0;
}

// Shared edges count as inside.
bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// No clip differs from any clip, even one as large as the target.
bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

} // namespace

// Rectangles that do not meet give a size of zero, never a negative one: x 0 to 10 against 20 to
// 30 gives x0 = 20, x1 = 10 and width 0.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Tells whether two triangles exactly fill an upright rectangle. The comparisons are exact, so a
// turned quad is refused. rect and corner mean something only when the result is true.
bool formRectangle(const std::array<Vec2, 6>& points, Rect& rect, std::array<int, 6>& corner) {
    rect = {points[0], points[0]};
    for (Vec2 p : points)
        rect = rect.merged({p, p});
    if (!(rect.min.x < rect.max.x && rect.min.y < rect.max.y)) return false;
    for (size_t i = 0; i < 6; ++i) {
        const Vec2 p = points[i];
        const bool onX = p.x == rect.min.x || p.x == rect.max.x, onY = p.y == rect.min.y || p.y == rect.max.y;
        if (!onX || !onY) return false;
        // Bit 0 is set on the right edge (largest x) and bit 1 on the edge with the largest y.
        corner[i] = (p.x == rect.max.x ? 1 : 0) + (p.y == rect.max.y ? 2 : 0);
    }
    // A triangle that uses a corner twice has no area and would leave part of the rectangle
    // unpainted.
    for (size_t t = 0; t < 6; t += 3)
        if (corner[t] == corner[t + 1] || corner[t] == corner[t + 2] || corner[t + 1] == corner[t + 2])
            return false;
    // Corners are numbered 0..3, so each triangle misses the one its numbers do not add up to; the
    // two missed corners must be opposite (0 and 3, or 1 and 2).
    const int missedFirst = 6 - corner[0] - corner[1] - corner[2];
    const int missedSecond = 6 - corner[3] - corner[4] - corner[5];
    // For addQuad() with corners numbered 0, 1, 3, 2, the triangles hold 0, 1, 3 and 0, 3, 2; they
    // miss 2 and 1, which add up to 3.
    return missedFirst + missedSecond == 3;
}

// The solid paint is forgotten as well, so setSolidPaint() has to be called again for each new
// recording. The vectors keep their memory for the next one.
void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    primitives_.clear();
    clipStack_.clear();
    primitiveBase_ = 0;
    solidTexture_ = 0;
    solidUv_ = {0, 0};
}

// opaqueCover() compares with these values exactly; solid shapes must carry this very UV to count
// as covers.
void DrawList::setSolidPaint(TextureId texture, Vec2 whiteUv) {
    solidTexture_ = texture;
    solidUv_ = whiteUv;
}

DrawCommand& DrawList::openCommand(TextureId texture) {
    std::optional<PixelRect> clip = currentClip();
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Only the last command can be continued: joining an earlier one would paint the new
        // triangles beneath those recorded in between.
        if (last.texture == texture && sameClip(last.clip, clip)) return last;
        if (last.indexCount == 0) { // an empty command left by a clip change: reuse it
            last.texture = texture;
            last.clip = clip;
            return last;
        }
    }
    DrawCommand command;
    command.texture = texture;
    command.clip = clip;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.firstIndex = static_cast<int>(indices_.size());
    commands_.push_back(command);
    return commands_.back();
}

void DrawList::beginPrimitive(TextureId texture) {
    DrawCommand& command = openCommand(texture);
    // The vertices already in the command come before this primitive's own, whose numbers start at
    // 0 for the caller.
    primitiveBase_ = command.vertexCount;
    primitives_.push_back({static_cast<int>(commands_.size()) - 1, static_cast<int>(indices_.size()), 0});
}

// Returns the number to pass to triangle(), counted within the current primitive.
int DrawList::vertex(const Vertex& v) {
    assert(!commands_.empty() && "DrawList::vertex: call beginPrimitive first");
    vertices_.push_back(v);
    DrawCommand& command = commands_.back();
    return command.vertexCount++ - primitiveBase_;
}

void DrawList::triangle(int a, int b, int c) {
    // Turns the primitive's numbers into the command's: for a second quad in a command, base 4,
    // triangle(0, 2, 3) stores 4, 6, 7.
    indices_.push_back(primitiveBase_ + a);
    indices_.push_back(primitiveBase_ + b);
    indices_.push_back(primitiveBase_ + c);
    commands_.back().indexCount += 3;
    primitives_.back().indexCount += 3;
}

// Corners go round the quad in order, with corners[0] at uv.min and corners[2] at uv.max; the quad
// is split along the diagonal between those two.
void DrawList::addQuad(TextureId texture, const std::array<Vec2, 4>& corners, const UvRect& uv, Color color) {
    beginPrimitive(texture);
    vertex({corners[0], {uv.min.x, uv.min.y}, color});
    vertex({corners[1], {uv.max.x, uv.min.y}, color});
    vertex({corners[2], {uv.max.x, uv.max.y}, color});
    vertex({corners[3], {uv.min.x, uv.max.y}, color});
    triangle(0, 1, 2);
    triangle(0, 2, 3);
}

void DrawList::pushClip(const PixelRect& rect) {
    // Storing the intersection means an inner clip can only narrow the outer one, and the top of
    // the stack is the whole clip.
    clipStack_.push_back(clipStack_.empty() ? rect : intersect(clipStack_.back(), rect));
}

void DrawList::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

std::optional<PixelRect> DrawList::currentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

// Needs at least one index; cullHidden() skips empty primitives before calling this.
Rect DrawList::primitiveBounds(const Primitive& p) const {
    const Vertex* base = vertices_.data() + commands_[static_cast<size_t>(p.command)].firstVertex;
    const int* index = indices_.data() + p.firstIndex;
    Vec2 lo = base[index[0]].position, hi = lo;
    for (int i = 1; i < p.indexCount; ++i) {
        const Vec2 q = base[index[i]].position;
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return {lo, hi};
}

// The whole pixels this primitive surely paints opaque, or nullopt. Only its first six indices are
// examined, and clipped primitives are not used as covers.
std::optional<PixelRect> DrawList::opaqueCover(const Primitive& p) const {
    const DrawCommand& command = commands_[static_cast<size_t>(p.command)];
    if (p.indexCount < 6 || command.clip) return std::nullopt;
    const Vertex* base = vertices_.data() + command.firstVertex;
    const int* index = indices_.data() + p.firstIndex;
    std::array<Vec2, 6> points;
    for (size_t i = 0; i < 6; ++i) {
        const Vertex& v = base[index[i]];
        if (v.color.a < 1 || !(v.color == base[index[0]].color)) return std::nullopt;
        // Another texture may have transparent texels, so a textured quad counts only when each
        // vertex samples the solid texture at the white UV.
        if (command.texture != 0 && (command.texture != solidTexture_ || !(v.uv == solidUv_)))
            return std::nullopt;
        points[i] = v.position;
    }
    Rect rect;
    std::array<int, 6> corner;
    if (!formRectangle(points, rect, corner)) return std::nullopt;
    // Only the pixels wholly inside: any rasteriser paints those.
    const int x0 = static_cast<int>(std::ceil(rect.min.x)), y0 = static_cast<int>(std::ceil(rect.min.y));
    const int x1 = static_cast<int>(std::floor(rect.max.x)), y1 = static_cast<int>(std::floor(rect.max.y));
    // Rounding inward turns 0.5 to 10.5 into 1 to 10; a sliver that holds no whole pixel covers
    // nothing.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void DrawList::cullHidden(const PixelRect& target) {
    // Going from the top down, this holds only rectangles that are painted after the primitive
    // being tested.
    covers_.clear();
    for (size_t i = primitives_.size(); i-- > 0;) { // from the top down
        Primitive& p = primitives_[i];
        p.kept = false;
        if (p.indexCount == 0) continue;
        const Rect bounds = primitiveBounds(p);
        // A pixel past the bounds on each side, for rasterisers that round outward and filters that reach.
        const int x0 = static_cast<int>(std::floor(bounds.min.x)) - 1,
                  y0 = static_cast<int>(std::floor(bounds.min.y)) - 1;
        const int x1 = static_cast<int>(std::ceil(bounds.max.x)) + 1,
                  y1 = static_cast<int>(std::ceil(bounds.max.y)) + 1;
        // The padded bounds, 10.2 to 19.7 becoming 9 to 21, are cut to what the target and the
        // clip let through; nothing left means nothing to draw.
        PixelRect seen = intersect({x0, y0, x1 - x0, y1 - y0}, target);
        if (const auto& clip = commands_[static_cast<size_t>(p.command)].clip) seen = intersect(seen, *clip);
        if (isEmpty(seen)) continue;
        // One cover must hide it alone. A primitive hidden only by several covers together is
        // kept, which costs drawing time but never changes the picture.
        if (std::any_of(covers_.begin(), covers_.end(),
                        [&](const PixelRect& c) { return contains(c, seen); }))
            continue;
        p.kept = true;
        const std::optional<PixelRect> cover = opaqueCover(p);
        if (!cover) continue;
        // Multiplied as long long: 50000 x 50000 would overflow an int.
        const auto area = [](const PixelRect& r) { return static_cast<long long>(r.width) * r.height; };
        if (covers_.size() < kMaxCovers) {
            covers_.push_back(*cover);
            continue;
        }
        // With the list full, a larger cover takes the place of the smallest; losing a cover only
        // means that less is culled.
        auto smallest =
            std::min_element(covers_.begin(), covers_.end(),
                             [&](const PixelRect& a, const PixelRect& b) { return area(a) < area(b); });
        if (area(*smallest) < area(*cover)) *smallest = *cover;
    }
    dropCulled();
}

// Closes the gaps in the indices in place. Primitives are in index order, so data only moves
// towards the front and is never overwritten before it is read.
void DrawList::dropCulled() {
    for (DrawCommand& command : commands_)
        command.indexCount = 0;
    int written = 0;
    for (Primitive& p : primitives_) {
        if (!p.kept) {
            p.indexCount = 0;
            continue;
        }
        DrawCommand& command = commands_[static_cast<size_t>(p.command)];
        // The first kept primitive fixes where the command starts. A command's primitives are
        // consecutive, so its indices stay in one run: with the middle of three quads dropped, the
        // third moves from index 12 to 6.
        if (command.indexCount == 0) command.firstIndex = written;
        if (written != p.firstIndex)
            std::copy(indices_.begin() + p.firstIndex, indices_.begin() + p.firstIndex + p.indexCount,
                      indices_.begin() + written);
        p.firstIndex = written;
        command.indexCount += p.indexCount;
        written += p.indexCount;
    }
    indices_.resize(static_cast<size_t>(written));
}

void DrawList::flush(RenderDevice& device) const {
    std::optional<PixelRect> deviceClip;
    bool clipSet = false;
    for (const DrawCommand& command : commands_) {
        // A command whose primitives were all culled stays in the list with a count of zero and is
        // passed over here.
        if (command.indexCount == 0) continue;
        if (command.clip && (command.clip->width <= 0 || command.clip->height <= 0)) continue;
        // The first command drawn sets the clip even when it has none, because the device may
        // still hold one from earlier drawing; after that only changes are sent.
        if (!clipSet || !sameClip(deviceClip, command.clip)) {
            device.setClipRect(command.clip);
            deviceClip = command.clip;
            clipSet = true;
        }
        device.drawTriangles(command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                             indices_.data() + command.firstIndex, command.indexCount);
    }
    // Leaves the device without a clip for whatever draws next.
    if (clipSet && deviceClip) device.setClipRect(std::nullopt);
}

} // namespace engine
