/*
 * Turns the engine's textures and triangle batches into calls on one SDL_Renderer, which is either
 * created here for a window or handed over by a subclass. Textures live in a slot table and are
 * known outside only by id, so the SDL pointers behind them can change. The presence of software_
 * chooses the drawing path: with it, batches go through SoftwareGeometry, cut down to the visible
 * bounds; without it, they go straight to SDL_RenderGeometry. A frame runs from beginFrame through
 * clip changes and draws to endFrame, which takes the optional copy that readPixels later serves.
 * Without a renderer, drawing does nothing and sizes are 0.
 */
#include "engine/platform/sdl/SdlRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SoftwareGeometry.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace engine {

namespace {

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool vsync) {
    if (!window) {
        log("RENDER: no window given to the SDL render device");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        log("RENDER: no accelerated renderer (", SDL_GetError(), "), using SDL's fallback");
        // The second attempt drops only the demand for acceleration; vsync is still asked for.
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

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, bool vsync)
    : SdlRenderDevice(createWindowRenderer(window, vsync)) {}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* adopted) {
    adopt(adopted);
}

void SdlRenderDevice::adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // Starts without a software path on every adoption, because a SoftwareGeometry holds state
    // tied to the previous renderer and surface.
    software_.reset();
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        software_ = std::make_unique<SoftwareGeometry>();
}

// Rebuilds each texture in its old slot, so ids held by callers stay valid. The old renderer has
// to outlive the loop, since its textures are locked and read there while the new ones are already
// made on the fresh renderer.
void SdlRenderDevice::moveTo(SDL_Renderer* fresh, SDL_Surface* surface) {
    SDL_Renderer* old = renderer_;
    std::vector<SDL_Texture*> textures = std::move(textures_);
    textures_.clear();
    adopt(fresh);
    paintStraightInto(surface);
    for (SDL_Texture*& t : textures) {
        if (!t) continue;
        int w = 0, h = 0, pitch = 0;
        void* pixels = nullptr;
        SDL_Texture* moved = nullptr;
        if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 &&
            SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            moved = makeTexture(w, h, /*streaming=*/true);
            if (moved) SDL_UpdateTexture(moved, nullptr, pixels, pitch);
            SDL_UnlockTexture(t);
        }
        SDL_DestroyTexture(t);
        // If the move failed this stores null, which makes the slot free for keep() to hand out
        // again.
        t = moved;
    }
    textures_ = std::move(textures);
    if (old) SDL_DestroyRenderer(old);
    // adopt() made a new SoftwareGeometry that knows no solid texel; this waits until the table is
    // back so that the id resolves to the moved texture.
    if (solidTexture_) setSolidPaint(solidTexture_, solidUv_);
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go before the renderer, because destroying a renderer also frees the textures that
    // belong to it.
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderDevice::texture(TextureId id) const {
    // Id 0 means no texture. An unknown or destroyed id also ends up as null, which the draw calls
    // take as plain vertex colour.
    if (id == 0 || id > textures_.size()) return nullptr;
    return textures_[id - 1];
}

SDL_Texture* SdlRenderDevice::makeTexture(int w, int h, bool streaming) {
    if (!renderer_ || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                          streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        log("RENDER: cannot create a ", w, "x", h, " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Fills the first free slot before growing the table: with slots {A, null, C} the new texture gets
// id 2. Ids are therefore reused after destroyTexture, and an old one may name a different
// texture.
TextureId SdlRenderDevice::keep(SDL_Texture* t) {
    auto slot = std::find(textures_.begin(), textures_.end(), nullptr);
    if (slot != textures_.end()) {
        *slot = t;
        return static_cast<TextureId>(slot - textures_.begin() + 1);
    }
    textures_.push_back(t);
    return static_cast<TextureId>(textures_.size());
}

TextureId SdlRenderDevice::createTexture(int w, int h, const uint8_t* rgba) {
    SDL_Texture* t = makeTexture(w, h, readableTextures_);
    if (!t) return 0;
    // Rows are tightly packed, 4 bytes a pixel.
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    return keep(t);
}

WritableTexture SdlRenderDevice::createWritableTexture(int w, int h) {
    // An accelerated renderer's streaming texture would keep a second copy of its pixels for good.
    if (!software_) return {};
    SDL_Texture* t = makeTexture(w, h, /*streaming=*/true);
    if (!t) return {};
    // The software renderer's lock hands out the texture's own surface pixels.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return {};
    }
    const TextureId id = keep(t);
    // The texture stays locked from here until finishTexture; callers must step rows by the
    // returned pitch, which need not be width * 4.
    lent_.push_back(id);
    return {id, static_cast<uint8_t*>(pixels), pitch};
}

void SdlRenderDevice::finishTexture(TextureId id) {
    auto lent = std::find(lent_.begin(), lent_.end(), id);
    // Only a lent texture is unlocked, so a second call for the same id does nothing.
    if (lent == lent_.end()) return;
    lent_.erase(lent);
    if (SDL_Texture* t = texture(id)) SDL_UnlockTexture(t);
}

void SdlRenderDevice::updateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) {
    SDL_Texture* t = texture(id);
    if (!t || !rgba || area.width <= 0 || area.height <= 0) return;
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    SDL_UpdateTexture(t, &rect, rgba, area.width * 4);
}

void SdlRenderDevice::destroyTexture(TextureId id) {
    // Ids are reused, so a loan left here would make finishTexture unlock whichever texture takes
    // the slot next, and would keep lendsTextures() true.
    std::erase(lent_, id);
    if (id == solidTexture_) solidTexture_ = 0;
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

void SdlRenderDevice::paintStraightInto(SDL_Surface* surface) {
    if (software_ && surface && surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface)) {
        software_->paintStraightInto(surface);
        // SoftwareGeometry reads texels directly only from streaming textures, so createTexture
        // makes that kind from now on; earlier static ones still draw through SDL.
        readableTextures_ = true;
    }
}

void SdlRenderDevice::setSolidPaint(TextureId id, Vec2 uv) {
    // Remembered even without a software path, and used by moveTo to set up the next one.
    solidTexture_ = id;
    solidUv_ = uv;
    if (software_) software_->setSolidTexel(texture(id), {uv.x, uv.y});
}

void SdlRenderDevice::beginFrame(Color clear) {
    if (!renderer_) return;
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawTriangles(TextureId textureId, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    if (!renderer_ || vertexCount <= 0 || indexCount < 3) return;
    // Resizing keeps the capacity, so once the buffer has met the largest batch, draws no longer
    // allocate.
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
        // The software path gets the clip already limited to the target: on an 800 pixel wide
        // target, a clip at x 700 with width 200 becomes 100 wide. An empty overlap draws nothing.
        SDL_Rect bounds{0, 0, width(), height()};
        const SDL_Rect clip = clip_ ? SDL_Rect{clip_->x, clip_->y, clip_->width, clip_->height} : bounds;
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return;
        software_->draw(renderer_, t, out, vertexCount, indices, indexCount, bounds);
        return;
    }
    SDL_RenderGeometry(renderer_, t, out, vertexCount, indices, indexCount);
}

void SdlRenderDevice::setClipRect(std::optional<PixelRect> clip) {
    if (!renderer_) return;
    if (!clip) {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    clip_ = clip;
    SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

bool SdlRenderDevice::readTarget(std::vector<uint8_t>& rgba) const {
    int w = width(), h = height();
    if (!renderer_ || w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // SDL's clip is left off while clip_ keeps its value, so this belongs after a frame's last
    // draw; beginFrame resets both.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

void SdlRenderDevice::endFrame() {
    if (!renderer_) return;
    // Read before presenting, as the back buffer's contents are not dependable afterwards. A
    // failed read clears the flag, so readPixels reports false rather than giving out a broken
    // frame.
    if (keepFrameCopy_) hasFrameCopy_ = readTarget(frameCopy_);
    SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::readPixels(std::vector<uint8_t>& rgba) {
    if (!hasFrameCopy_) return false;
    rgba = frameCopy_;
    return true;
}

} // namespace engine
