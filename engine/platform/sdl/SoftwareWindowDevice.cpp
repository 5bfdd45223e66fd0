#include "engine/platform/sdl/SoftwareWindowDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

namespace software_window_detail {
FrameOwner::~FrameOwner() {
    if (frame) SDL_FreeSurface(frame);
}
} // namespace software_window_detail

SoftwareWindowDevice::SoftwareWindowDevice(SDL_Window* window, bool vsync)
    : SdlRenderDevice(nullptr), window_(window), vsync_(vsync) {
    if (SDL_Renderer* renderer = makeFrame()) {
        moveTo(renderer, frame);
        log("RENDER: renderer software, into a frame of its own", vsync ? " with vsync" : "");
    }
}

SDL_Renderer* SoftwareWindowDevice::makeFrame() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    SDL_Surface* fresh =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = fresh ? SDL_CreateSoftwareRenderer(fresh) : nullptr;
    if (!renderer) {
        log("RENDER: cannot make the window's ", w, "x", h, " frame: ", SDL_GetError());
        if (fresh) SDL_FreeSurface(fresh);
        return nullptr;
    }
    // The frame replaces the window's pixels; its alpha means nothing there.
    SDL_SetSurfaceBlendMode(fresh, SDL_BLENDMODE_NONE);
    // SDL paces a renderer that cannot wait for the display itself.
    if (vsync_) SDL_RenderSetVSync(renderer, 1);
    frame = fresh;
    return renderer;
}

void SoftwareWindowDevice::beginFrame(Color clearColor) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    // A texture still being written into cannot move: the frame follows the window a frame later.
    if (frame && (w != frame->w || h != frame->h) && w > 0 && h > 0 && !lendsTextures()) {
        SDL_Surface* old = frame;
        if (SDL_Renderer* renderer = makeFrame()) {
            moveTo(renderer, frame);
            SDL_FreeSurface(old);
        }
    }
    SdlRenderDevice::beginFrame(clearColor);
}

void SoftwareWindowDevice::endFrame() {
    SdlRenderDevice::endFrame(); // flushes SDL's drawing into the frame
    SDL_Surface* image = SDL_GetWindowSurface(window_);
    if (!frame || !image) return;
    SDL_BlitSurface(frame, nullptr, image, nullptr);
    SDL_UpdateWindowSurface(window_);
}

} // namespace engine
