#include "engine/platform/sdl/SdlRenderDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync) {
    if (!window) {
        log("RENDER: no window given to the SDL render device");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        log("RENDER: no accelerated renderer (", SDL_GetError(), "), using SDL's fallback");
        renderer = SDL_CreateRenderer(window, -1, vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    }
    if (!renderer) {
        log("RENDER: cannot create a renderer: ", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        log("RENDER: renderer ", info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");
    return renderer;
}

}  // namespace

// Triangles made safe for SDL's software renderer (SDL 2.26), which the headless device always uses
// and a window uses where there is no graphics driver (Xvfb). Two faults of that renderer lose whole
// triangles:
//   - It interpolates texture coordinates and colours in 32-bit fixed point, so once a triangle's
//     doubled pixel area times its largest texel coordinate (255 for colours) passes about 2^29 the
//     sums overflow and it samples the wrong texels: a panel a third of the screen tall, filled from
//     the atlas's white block near the atlas's right edge, came out empty.
//   - It draws two consecutive triangles that share an edge as one rectangle when their corners have
//     only two distinct x values, even when they are no rectangle, and loses the rest of them.
// So every edge longer than sqrt(2^28 / largest texel coordinate) is cut at its midpoint (whether an
// edge is cut depends only on the edge, so two triangles sharing it cut it alike and no crack opens),
// and an empty triangle goes between two consecutive triangles that share an edge unless they are an
// exact axis-aligned rectangle (which the renderer draws correctly, and fast).
class SoftwareGeometry {
public:
    // Rewrites one draw call. `textureWidth` and `textureHeight` are 0 for untextured triangles.
    void prepare(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, int textureWidth,
                 int textureHeight);
    // The call to make instead: vertices (the given ones first) and the triangles' indices.
    [[nodiscard]] const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

private:
    void add(int a, int b, int c, int depth);
    void emit(int a, int b, int c);
    [[nodiscard]] bool tooLong(int a, int b) const;
    int midpoint(int a, int b);
    [[nodiscard]] bool sharesEdgeWithLast(const int* triangle) const;
    [[nodiscard]] bool formsRectangleWithLast(const int* triangle) const;

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float maxEdgeSquared_ = 0;
    int emptyVertex_ = -1;
};

namespace {

// Products of doubled area and texel coordinate stay below this (half the overflow point).
constexpr double kFixedPointLimit = 1 << 28;
// Cuts per input triangle at most: each level halves the long edges.
constexpr int kMaxCutDepth = 12;

bool samePosition(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

}  // namespace

void SoftwareGeometry::prepare(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                               int textureWidth, int textureHeight) {
    vertices_.assign(vertices, vertices + vertexCount);
    indices_.clear();
    emptyVertex_ = -1;
    const int largestTexel = std::max({255, textureWidth, textureHeight});
    maxEdgeSquared_ = static_cast<float>(kFixedPointLimit / largestTexel);
    for (int i = 0; i + 2 < indexCount; i += 3) add(indices[i], indices[i + 1], indices[i + 2], kMaxCutDepth);
}

bool SoftwareGeometry::tooLong(int a, int b) const {
    const SDL_FPoint p = vertices_[a].position, q = vertices_[b].position;
    const float dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy > maxEdgeSquared_;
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
    if (sharesEdgeWithLast(triangle) && !formsRectangleWithLast(triangle)) {
        if (emptyVertex_ < 0) {
            vertices_.push_back({{-1, -1}, {0, 0, 0, 0}, {0, 0}});
            emptyVertex_ = static_cast<int>(vertices_.size()) - 1;
        }
        indices_.insert(indices_.end(), {emptyVertex_, emptyVertex_, emptyVertex_});
    }
    indices_.insert(indices_.end(), {a, b, c});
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

bool SoftwareGeometry::formsRectangleWithLast(const int* triangle) const {
    const int* last = indices_.data() + indices_.size() - 3;
    int corners = 0;
    SDL_FPoint distinct[6];
    for (const int* t : {last, triangle})
        for (int i = 0; i < 3; ++i) {
            const SDL_FPoint p = vertices_[t[i]].position;
            bool seen = false;
            for (int k = 0; k < corners; ++k) seen = seen || (distinct[k].x == p.x && distinct[k].y == p.y);
            if (!seen) distinct[corners++] = p;
        }
    if (corners != 4) return false;
    const auto countValues = [&](auto member) {
        float first = distinct[0].*member, other = first;
        for (int k = 1; k < 4; ++k) {
            const float v = distinct[k].*member;
            if (v != first && other != first && v != other) return 3;
            if (v != first) other = v;
        }
        return other == first ? 1 : 2;
    };
    // Two xs and two ys over four distinct corners: every combination is there.
    return countValues(&SDL_FPoint::x) == 2 && countValues(&SDL_FPoint::y) == 2;
}


SdlRenderDevice::SdlRenderDevice(SDL_Window* window, bool vsync)
    : SdlRenderDevice(createWindowRenderer(window, vsync)) {}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* adopted) : renderer_(adopted) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        software_ = std::make_unique<SoftwareGeometry>();
}

SdlRenderDevice::~SdlRenderDevice() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderDevice::texture(TextureId id) const {
    if (id == 0 || id > textures_.size()) return nullptr;
    return textures_[id - 1];
}

TextureId SdlRenderDevice::createTexture(int w, int h, const uint8_t* rgba) {
    if (!renderer_ || w <= 0 || h <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        log("RENDER: cannot create a ", w, "x", h, " texture: ", SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    auto slot = std::find(textures_.begin(), textures_.end(), nullptr);
    if (slot != textures_.end()) {
        *slot = t;
        return static_cast<TextureId>(slot - textures_.begin() + 1);
    }
    textures_.push_back(t);
    return static_cast<TextureId>(textures_.size());
}

void SdlRenderDevice::updateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) {
    SDL_Texture* t = texture(id);
    if (!t || !rgba || area.width <= 0 || area.height <= 0) return;
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateTexture(t, &rect, rgba, area.width * 4);
}

void SdlRenderDevice::destroyTexture(TextureId id) {
    if (SDL_Texture* t = texture(id)) {
        SDL_DestroyTexture(t);
        textures_[id - 1] = nullptr;
    }
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::beginFrame(Color clear) {
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawTriangles(TextureId textureId, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    if (!renderer_ || vertexCount <= 0 || indexCount < 3) return;
    sdlVertices_.resize(sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
    auto* out = reinterpret_cast<SDL_Vertex*>(sdlVertices_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].tex_coord = {v.uv.x, v.uv.y};
        out[i].color = {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)};
    }
    SDL_Texture* t = texture(textureId);
    if (software_) {
        int tw = 0, th = 0;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        software_->prepare(out, vertexCount, indices, indexCount, tw, th);
        const auto& v = software_->vertices();
        const auto& i = software_->indices();
        SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), i.data(), static_cast<int>(i.size()));
        return;
    }
    SDL_RenderGeometry(renderer_, t, out, vertexCount, indices, indexCount);
}

void SdlRenderDevice::setClipRect(std::optional<PixelRect> clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderDevice::readTarget(std::vector<uint8_t>& rgba) const {
    int w = width(), h = height();
    if (!renderer_ || w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

void SdlRenderDevice::endFrame() {
    if (!renderer_) return;
    if (keepFrameCopy_) hasFrameCopy_ = readTarget(frameCopy_);
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::readPixels(std::vector<uint8_t>& rgba) {
    if (!hasFrameCopy_) return false;
    rgba = frameCopy_;
    return true;
}

}  // namespace engine
