#pragma once
// The desktop platform: one resizable SDL window (F11 toggles fullscreen, F1 the debug view), drawn with
// vsync through SDL_Renderer, the mouse as touch 0, SDL audio, and web pages opened in the system browser.
// openWindowPlatform() (engine/runtime/Backend.h) opens it.

#include "engine/core/Math.h"
#include "engine/runtime/Platform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlAudioBackend;
class SdlRenderDevice;

class SdlPlatform final : public Platform {
public:
    // Opens the window; nullptr (with a log line saying why) when there is no display.
    // `bigPictureBytes`: see WindowOptions.
    [[nodiscard]] static std::unique_ptr<SdlPlatform> open(const std::string& title, int width, int height,
                                                           size_t bigPictureBytes = 0);
    ~SdlPlatform() override;

    // Polls the window's events into the runtime before each frame, until it quits.
    int run(Runtime& runtime) override;
    [[nodiscard]] float frameSeconds() override;
    [[nodiscard]] RenderDevice& renderDevice() override;
    void present() override {}
    [[nodiscard]] std::unique_ptr<AudioBackend> makeAudioBackend() override;
    void openUrl(const std::string& url) override;
    // A window has no frame to read back once it is shown: keep a copy of every frame for screenshots.
    void setKeepFrameCopies(bool keep);

private:
    SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device);
    void pollEvents(Runtime& runtime);
    void toggleFullscreen();
    [[nodiscard]] Vec2 toScreen(int windowX, int windowY) const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SdlAudioBackend> audio_; // opening its device since the window was; handed out once
    uint64_t lastCounter_ = 0;
    bool fullscreen_ = false;
};

} // namespace engine
