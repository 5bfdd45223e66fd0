#pragma once
// The desktop platform: one resizable SDL window (F11 toggles fullscreen), drawn with vsync through
// SDL_Renderer, the mouse as touch 0, SDL audio, and web pages opened in the system browser.

#include "engine/platform/Platform.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlRenderDevice;

class SdlPlatform final : public Platform {
public:
    // Opens the window; nullptr (with a log line saying why) when there is no display.
    [[nodiscard]] static std::unique_ptr<SdlPlatform> open(const std::string& title, int width, int height);
    ~SdlPlatform() override;

    bool pumpEvents(Input& input, Screen& screen) override;
    [[nodiscard]] float frameSeconds() override;
    [[nodiscard]] RenderDevice& renderDevice() override;
    void present() override {}
    [[nodiscard]] std::unique_ptr<AudioBackend> makeAudioBackend() override;
    void openUrl(const std::string& url) override;

private:
    SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device);
    void toggleFullscreen();
    [[nodiscard]] Vec2 toScreen(int windowX, int windowY) const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderDevice> device_;
    uint64_t lastCounter_ = 0;
    bool fullscreen_ = false;
};

}  // namespace engine
