#include "engine/platform/sdl/SoftwareGeometry.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Products of doubled area and texel coordinate stay below this (half the overflow point).
constexpr double kFixedPointLimit = 1 << 28;
// Cuts per input triangle at most: each level halves the long edges.
constexpr int kMaxCutDepth = 12;

bool samePosition(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameUv(SDL_FPoint a, SDL_FPoint b) {
    return a.x == b.x && a.y == b.y;
}

Uint8 lerpByte(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

// The first pixel whose centre is at or past `edge`: a rectangle from a to b covers pixels
// [firstPixelFrom(a), firstPixelFrom(b)), as the triangle rasteriser would.
int firstPixelFrom(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}

} // namespace

// Two triangles that together are one axis-aligned rectangle of one colour.
struct SoftwareGeometry::Quad {
    float x0, y0, x1, y1; // pixels, x0 < x1, y0 < y1
    float u0, v0, u1, v1; // texture coordinates at (x0, y0) and (x1, y1)
    SDL_Color color;
    bool solid; // plain colour: no texture, or only the solid texel
};

void SoftwareGeometry::draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                            int vertexCount, const int* indices, int indexCount, const SDL_Rect& bounds) {
    renderer_ = renderer;
    texture_ = texture;
    bounds_ = {static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
               static_cast<float>(bounds.h)};
    pixelBounds_ = bounds;
    sdlMayHaveQueued_ = true; // the clear, or calls before this one
    vertices_.assign(vertices, vertices + vertexCount);
    indices_.clear();
    emptyVertex_ = -1;
    int textureWidth = 0, textureHeight = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    readTexels();
    maxEdgeSquared_ = static_cast<float>(kFixedPointLimit / std::max({255, textureWidth, textureHeight}));
    for (int i = 0; i + 2 < indexCount;) {
        Quad quad;
        if (i + 5 < indexCount && findQuad(indices + i, indices + i + 3, quad)) {
            drawQuad(quad);
            i += 6;
            continue;
        }
        addTriangle(indices[i], indices[i + 1], indices[i + 2]);
        i += 3;
    }
    flushTriangles();
}

bool SoftwareGeometry::findQuad(const int* first, const int* second, Quad& quad) const {
    const SDL_Vertex* corner[6];
    for (int i = 0; i < 3; ++i) {
        corner[i] = &vertices_[static_cast<size_t>(first[i])];
        corner[i + 3] = &vertices_[static_cast<size_t>(second[i])];
    }
    const SDL_Color color = corner[0]->color;
    std::array<Vec2, 6> points;
    for (int i = 0; i < 6; ++i) {
        if (!sameColor(corner[i]->color, color)) return false;
        points[static_cast<size_t>(i)] = {corner[i]->position.x, corner[i]->position.y};
    }
    Rect rect;
    std::array<int, 6> ids;
    if (!formRectangle(points, rect, ids)) return false;

    // Texture coordinates that follow the axes: u by x alone, v by y alone.
    SDL_FPoint uvAt[4];
    bool seen[4] = {false, false, false, false};
    for (int i = 0; i < 6; ++i) {
        if (seen[ids[i]] && !sameUv(uvAt[ids[i]], corner[i]->tex_coord)) return false;
        uvAt[ids[i]] = corner[i]->tex_coord, seen[ids[i]] = true;
    }
    for (int c = 0; c < 4; ++c)
        if (!seen[c]) return false;
    const bool solid =
        !texture_ || (texture_ == solidTexture_ && sameUv(uvAt[0], solidUv_) && sameUv(uvAt[1], solidUv_) &&
                      sameUv(uvAt[2], solidUv_) && sameUv(uvAt[3], solidUv_));
    if (!solid) {
        const bool axisAligned = uvAt[0].y == uvAt[1].y && uvAt[2].y == uvAt[3].y && uvAt[0].x == uvAt[2].x &&
                                 uvAt[1].x == uvAt[3].x;
        // Mirrored pictures stay triangles: the copy would take them a texel off.
        if (!axisAligned || !(uvAt[0].x < uvAt[1].x) || !(uvAt[0].y < uvAt[2].y)) return false;
    }
    quad = {rect.min.x, rect.min.y, rect.max.x, rect.max.y, uvAt[0].x,
            uvAt[0].y,  uvAt[3].x,  uvAt[3].y,  color,      solid};
    return true;
}

void SoftwareGeometry::drawQuad(const Quad& q) {
    const float x0 = std::max(q.x0, bounds_.x), x1 = std::min(q.x1, bounds_.x + bounds_.w);
    const float y0 = std::max(q.y0, bounds_.y), y1 = std::min(q.y1, bounds_.y + bounds_.h);
    if (!(x0 < x1 && y0 < y1)) return;
    if (q.solid) {
        fill({x0, y0, x1 - x0, y1 - y0}, q.color);
        return;
    }
    const auto u = [&](float x) {
        return x == q.x0 ? q.u0 : x == q.x1 ? q.u1 : q.u0 + (q.u1 - q.u0) * (x - q.x0) / (q.x1 - q.x0);
    };
    const auto v = [&](float y) {
        return y == q.y0 ? q.v0 : y == q.y1 ? q.v1 : q.v0 + (q.v1 - q.v0) * (y - q.y0) / (q.y1 - q.y0);
    };
    if (texels_.pixels) {
        copy(q);
        return;
    }
    // SDL pairs the triangles of a call from its start, so the rectangle starts a call of its own.
    flushTriangles();
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({{x0, y0}, q.color, {u(x0), v(y0)}});
    vertices_.push_back({{x1, y0}, q.color, {u(x1), v(y0)}});
    vertices_.push_back({{x1, y1}, q.color, {u(x1), v(y1)}});
    vertices_.push_back({{x0, y1}, q.color, {u(x0), v(y1)}});
    // One pair at the start of a call: SDL's rectangle copy, where pictures have always landed.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void SoftwareGeometry::readTexels() {
    texels_ = {};
    if (!direct_ || !texture_) return;
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture_, &format, &access, &width, &height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_RGBA32)
        return;
    // The software renderer hands out the texture's own pixels, which stay put until it is destroyed.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    SDL_UnlockTexture(texture_);
    texels_ = {static_cast<const Uint8*>(pixels), pitch, width, height};
}

void SoftwareGeometry::copy(const Quad& q) {
    // The whole-pixel rectangles SDL's copy would take (truncated), so that pictures land where
    // they always have.
    const auto truncated = [](float v) { return static_cast<int>(v); };
    const int u = truncated(q.u0 * static_cast<float>(texels_.width));
    const int v = truncated(q.v0 * static_cast<float>(texels_.height));
    const SDL_Rect from{u, v, truncated(q.u1 * static_cast<float>(texels_.width) - static_cast<float>(u)),
                        truncated(q.v1 * static_cast<float>(texels_.height) - static_cast<float>(v))};
    const SDL_Rect to{truncated(q.x0), truncated(q.y0), truncated(q.x1 - q.x0), truncated(q.y1 - q.y0)};
    beforeDirectPaint();
    direct_->copyRect(texels_, from, to, q.color, pixelBounds_);
}

void SoftwareGeometry::fill(const SDL_FRect& rect, SDL_Color color) {
    if (color.a == 0) return;
    const int x0 = firstPixelFrom(rect.x), x1 = firstPixelFrom(rect.x + rect.w);
    const int y0 = firstPixelFrom(rect.y), y1 = firstPixelFrom(rect.y + rect.h);
    if (x0 >= x1 || y0 >= y1) return;
    flushTriangles(); // what came before stays below
    const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // Opaque paint covers whatever is below, so blending would only cost time.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(renderer_, &pixels);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SoftwareGeometry::plainColour(int a, int b, int c) const {
    if (!texture_) return true;
    return texture_ == solidTexture_ && sameUv(vertices_[a].tex_coord, solidUv_) &&
           sameUv(vertices_[b].tex_coord, solidUv_) && sameUv(vertices_[c].tex_coord, solidUv_);
}

void SoftwareGeometry::beforeDirectPaint() {
    flushTriangles();
    if (!sdlMayHaveQueued_) return;
    SDL_RenderFlush(renderer_); // what SDL holds goes below what is painted now
    sdlMayHaveQueued_ = false;
}

void SoftwareGeometry::addTriangle(int a, int b, int c) {
    if (direct_ && plainColour(a, b, c)) {
        beforeDirectPaint();
        direct_->fillTriangle(vertices_[a], vertices_[b], vertices_[c], pixelBounds_);
        return;
    }
    const SDL_FPoint p = vertices_[a].position, q = vertices_[b].position, r = vertices_[c].position;
    const float x0 = std::min({p.x, q.x, r.x}), x1 = std::max({p.x, q.x, r.x});
    const float y0 = std::min({p.y, q.y, r.y}), y1 = std::max({p.y, q.y, r.y});
    const float bx1 = bounds_.x + bounds_.w, by1 = bounds_.y + bounds_.h;
    if (x1 <= bounds_.x || x0 >= bx1 || y1 <= bounds_.y || y0 >= by1) return; // nothing of it shows
    const bool inside = x0 >= bounds_.x && x1 <= bx1 && y0 >= bounds_.y && y1 <= by1;
    if (inside || !needsCuts(a, b, c))
        add(a, b, c, kMaxCutDepth);
    else
        clipAndAdd(a, b, c); // cut only what shows
}

void SoftwareGeometry::clipAndAdd(int a, int b, int c) {
    polygon_.assign({a, b, c});
    const float edges[4] = {bounds_.x, bounds_.x + bounds_.w, bounds_.y, bounds_.y + bounds_.h};
    for (int side = 0; side < 4 && !polygon_.empty(); ++side) {
        const bool vertical = side < 2, keepAbove = side % 2 == 0;
        const float edge = edges[side];
        const auto coordinate = [&](int i) {
            return vertical ? vertices_[i].position.x : vertices_[i].position.y;
        };
        const auto inside = [&](int i) { return keepAbove ? coordinate(i) >= edge : coordinate(i) <= edge; };
        clipped_.clear();
        for (size_t k = 0; k < polygon_.size(); ++k) {
            const int from = polygon_[k], to = polygon_[(k + 1) % polygon_.size()];
            if (inside(from)) clipped_.push_back(from);
            if (inside(from) == inside(to)) continue;
            // The crossing is computed from the same end whichever way round the edge is walked, so
            // the neighbour sharing this edge gets the very same point.
            const bool forward = coordinate(from) < coordinate(to);
            const int lo = forward ? from : to, hi = forward ? to : from;
            const int cut = lerpVertex(lo, hi, (edge - coordinate(lo)) / (coordinate(hi) - coordinate(lo)));
            (vertical ? vertices_[cut].position.x : vertices_[cut].position.y) = edge;
            clipped_.push_back(cut);
        }
        polygon_.swap(clipped_);
    }
    for (size_t k = 1; k + 1 < polygon_.size(); ++k)
        add(polygon_[0], polygon_[k], polygon_[k + 1], kMaxCutDepth);
}

bool SoftwareGeometry::needsCuts(int a, int b, int c) const {
    return tooLong(a, b) || tooLong(b, c) || tooLong(c, a);
}

bool SoftwareGeometry::tooLong(int a, int b) const {
    const SDL_FPoint p = vertices_[a].position, q = vertices_[b].position;
    const float dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy > maxEdgeSquared_;
}

int SoftwareGeometry::lerpVertex(int a, int b, float t) {
    const SDL_Vertex p = vertices_[a], q = vertices_[b];
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    vertices_.push_back({{lerp(p.position.x, q.position.x), lerp(p.position.y, q.position.y)},
                         {lerpByte(p.color.r, q.color.r, t), lerpByte(p.color.g, q.color.g, t),
                          lerpByte(p.color.b, q.color.b, t), lerpByte(p.color.a, q.color.a, t)},
                         {lerp(p.tex_coord.x, q.tex_coord.x), lerp(p.tex_coord.y, q.tex_coord.y)}});
    return static_cast<int>(vertices_.size()) - 1;
}

int SoftwareGeometry::midpoint(int a, int b) {
    // The same whichever way round the edge is given, so neighbours get the very same point.
    const SDL_Vertex p = vertices_[a], q = vertices_[b];
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    vertices_.push_back({{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
                         {mid(p.color.r, q.color.r), mid(p.color.g, q.color.g), mid(p.color.b, q.color.b),
                          mid(p.color.a, q.color.a)},
                         {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}});
    return static_cast<int>(vertices_.size()) - 1;
}

void SoftwareGeometry::add(int a, int b, int c, int depth) {
    const bool ab = tooLong(a, b), bc = tooLong(b, c), ca = tooLong(c, a);
    if (depth == 0 || !(ab || bc || ca)) {
        emit(a, b, c);
        return;
    }
    // Rotate the corners (keeping the winding) so that the cut edges are ab, or ab and bc, or all.
    const int cuts = ab + bc + ca;
    if ((cuts == 1 && bc) || (cuts == 2 && !ab)) return add(b, c, a, depth);
    if ((cuts == 1 && ca) || (cuts == 2 && !bc)) return add(c, a, b, depth);
    const int mab = midpoint(a, b);
    if (cuts == 1) {
        add(a, mab, c, depth - 1);
        add(mab, b, c, depth - 1);
        return;
    }
    const int mbc = midpoint(b, c);
    if (cuts == 2) {
        add(mab, b, mbc, depth - 1);
        add(a, mab, mbc, depth - 1);
        add(a, mbc, c, depth - 1);
        return;
    }
    const int mca = midpoint(c, a);
    add(a, mab, mca, depth - 1);
    add(mab, b, mbc, depth - 1);
    add(mca, mbc, c, depth - 1);
    add(mab, mbc, mca, depth - 1);
}

void SoftwareGeometry::emit(int a, int b, int c) {
    const int triangle[3] = {a, b, c};
    // Any pair SDL could take for a rectangle is kept apart, exact rectangles included: it would draw
    // one at fractional corners a row or column short. Rectangles meant as one go through drawQuad.
    if (sharesEdgeWithLast(triangle)) {
        if (emptyVertex_ < 0) {
            vertices_.push_back({{-1, -1}, {0, 0, 0, 0}, {0, 0}});
            emptyVertex_ = static_cast<int>(vertices_.size()) - 1;
        }
        indices_.insert(indices_.end(), {emptyVertex_, emptyVertex_, emptyVertex_});
    }
    indices_.insert(indices_.end(), {a, b, c});
}

void SoftwareGeometry::flushTriangles() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    indices_.clear();
}

bool SoftwareGeometry::sharesEdgeWithLast(const int* triangle) const {
    if (indices_.size() < 3) return false;
    const int* last = indices_.data() + indices_.size() - 3;
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (samePosition(vertices_[triangle[i]], vertices_[last[j]])) {
                ++shared;
                break;
            }
    return shared >= 2;
}

} // namespace engine
