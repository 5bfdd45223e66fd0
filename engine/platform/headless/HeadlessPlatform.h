#pragma once
// The platform of tests, replays and screenshots: no window, no sound device, a fixed frame time
// (deterministic runs), frames drawn in memory by the software renderer when asked.
// openHeadlessPlatform() (engine/runtime/Backend.h) opens it; tests make their own.

#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/runtime/Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform(int width, int height, float frameSeconds = 1.0f / 60.0f, bool drawFrames = false);

    // Runs the runtime's frames back to back until it ends; a headless run has no events.
    int run(Runtime& runtime) override;
    [[nodiscard]] float frameSeconds() override { return frameSeconds_; }
    [[nodiscard]] RenderDevice& renderDevice() override { return device_; }
    void present() override {}
    [[nodiscard]] std::unique_ptr<AudioBackend> makeAudioBackend() override;
    void openUrl(const std::string& url) override;
    [[nodiscard]] bool drawsFrames() const override { return drawFrames_; }

    void setDrawFrames(bool draw) { drawFrames_ = draw; }
    [[nodiscard]] SoftwareRenderDevice& device() { return device_; }
    // Web pages the game asked to open, in order.
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    SoftwareRenderDevice device_;
    float frameSeconds_;
    bool drawFrames_;
    std::vector<std::string> openedUrls_;
};

}  // namespace engine
