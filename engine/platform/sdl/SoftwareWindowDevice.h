#pragma once
// A window drawn by SDL's software renderer (a machine without a graphics device: a server, a
// container, Xvfb). The device draws into a frame of its own in RGBA32, the form the software path
// paints plain colour and rectangle copies straight into (SoftwareGeometry.h), and copies each
// finished frame into the window's image. SDL's renderer for the window itself would draw into the
// window's own format, where every triangle takes SDL's slow per-pixel path. The frame follows the
// window's size; its textures move along when it is made again.

#include "engine/platform/sdl/SdlRenderDevice.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

namespace software_window_detail {
// Owns the frame; a base listed first, so that it outlives the renderer drawing into it.
struct FrameOwner {
    FrameOwner() = default;
    ~FrameOwner();
    FrameOwner(const FrameOwner&) = delete;
    FrameOwner& operator=(const FrameOwner&) = delete;
    SDL_Surface* frame = nullptr;
};
} // namespace software_window_detail

class SoftwareWindowDevice final : private software_window_detail::FrameOwner, public SdlRenderDevice {
public:
    // Draws the window's frames; ok() is false (and the reason logged) when no frame can be made.
    SoftwareWindowDevice(SDL_Window* window, bool vsync);

    void beginFrame(Color clearColor) override;
    void endFrame() override;

private:
    // A frame and a renderer of the window's size in pixels; nullptr when they cannot be made.
    SDL_Renderer* makeFrame();

    SDL_Window* window_;
    bool vsync_;
};

} // namespace engine
