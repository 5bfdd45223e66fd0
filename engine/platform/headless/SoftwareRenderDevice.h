#pragma once
// The headless RenderDevice: SDL's software renderer drawing into a memory surface. Needs no display
// (works with SDL_VIDEODRIVER unset or "dummy"); frames can be read back and saved as PNG.

#include "engine/platform/sdl/SdlRenderDevice.h"

#include <string>

struct SDL_Surface;

namespace engine {

namespace software_detail {
// Owns the target surface; a base listed first, so it outlives the renderer that draws into it.
struct SurfaceOwner {
    SurfaceOwner(int width, int height);
    ~SurfaceOwner();
    SurfaceOwner(const SurfaceOwner&) = delete;
    SurfaceOwner& operator=(const SurfaceOwner&) = delete;
    SDL_Surface* surface = nullptr;
};
}  // namespace software_detail

class SoftwareRenderDevice final : private software_detail::SurfaceOwner, public SdlRenderDevice {
public:
    // A target of width x height pixels.
    SoftwareRenderDevice(int width, int height);

    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;
    void endFrame() override;
    // The last finished frame, RGBA8, rows top to bottom.
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba) override;
    // Writes the last finished frame to a PNG file; false (and a log line) on failure.
    [[nodiscard]] bool savePng(const std::string& path);
};

}  // namespace engine
