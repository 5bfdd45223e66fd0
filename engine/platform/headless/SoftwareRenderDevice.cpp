/*
 * Draws into a memory surface through SDL's software renderer and copies finished frames out of
 * it. The surface is created first and the renderer on top of it; if the surface fails, sizes are
 * 0 and reading or saving returns false. endFrame() has to come before readPixels() or savePng(),
 * or queued drawing may be missing from the result.
 */
#include "engine/platform/headless/SoftwareRenderDevice.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <SDL.h>
#include <cstring>

namespace engine {

namespace software_detail {

SurfaceOwner::SurfaceOwner(int width, int height) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which lets readPixels()
    // copy rows unconverted.
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) log("RENDER: cannot create a ", width, "x", height, " software target: ", SDL_GetError());
}

SurfaceOwner::~SurfaceOwner() {
    if (surface) SDL_FreeSurface(surface);
}

} // namespace software_detail

namespace {
SDL_Renderer* createSoftwareRenderer(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) log("RENDER: cannot create the software renderer: ", SDL_GetError());
    return renderer;
}
} // namespace

// The surface base is built before the renderer base that uses it, and destroyed after it.
SoftwareRenderDevice::SoftwareRenderDevice(int width, int height)
    : SurfaceOwner(width, height), SdlRenderDevice(createSoftwareRenderer(surface)) {
    paintStraightInto(surface);
}

int SoftwareRenderDevice::width() const {
    return surface ? surface->w : 0;
}
int SoftwareRenderDevice::height() const {
    return surface ? surface->h : 0;
}

void SoftwareRenderDevice::endFrame() {
    // Presenting a surface renderer only flushes its queued drawing into the surface.
    if (renderer()) SDL_RenderPresent(renderer());
}

bool SoftwareRenderDevice::readPixels(std::vector<uint8_t>& rgba) {
    if (!surface) return false;
    // Bytes of one packed row: a 320 x 240 target gives 1280 per row and 307200 in all.
    size_t row = static_cast<size_t>(surface->w) * 4;
    rgba.resize(row * static_cast<size_t>(surface->h));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // Copied row by row because the surface's pitch may be larger than the packed row, while the
    // output has no padding.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(rgba.data() + row * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(surface->pitch) * y, row);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

bool SoftwareRenderDevice::savePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!readPixels(rgba)) return false;
    return writePng(path, width(), height(), rgba.data());
}

} // namespace engine
