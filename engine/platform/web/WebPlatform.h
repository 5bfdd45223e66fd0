#pragma once
// The browser platform: the page's canvas (id "canvas") filling the screen at the device's pixel
// ratio, drawn with WebGL; touches as the engine's fingers and the mouse as finger 0; the frame
// driven by the browser's animation frame; Web Audio; the save in the page's storage and requests
// to the page's own server (WebStore.h, WebHttpClient.h). openWindowPlatform() (Backend.h) opens it.

#include "engine/core/Math.h"
#include "engine/runtime/Platform.h"

#include <array>
#include <memory>

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace engine {

class WebGlRenderDevice;

class WebPlatform final : public Platform {
public:
    // Makes the WebGL context on the page's canvas; nullptr (with a log line) when the browser has none.
    [[nodiscard]] static std::unique_ptr<WebPlatform> open();
    ~WebPlatform() override;

    // Starts the runtime and hands the frames to the browser; it returns only when init failed (the
    // page keeps running the frames after the caller's stack frame is left in place).
    int run(Runtime& runtime) override;
    // Time since the previous frame, at most a tenth of a second: a page that was hidden (the browser
    // then runs no frames) resumes where it stopped.
    [[nodiscard]] float frameSeconds() override;
    [[nodiscard]] RenderDevice& renderDevice() override;
    void present() override {}
    [[nodiscard]] std::unique_ptr<AudioBackend> makeAudioBackend() override;
    void openUrl(const std::string& url) override;

    // The page's back reached the game: presses the back button in front (a popup's close, else the
    // screen's own back) and returns true, or returns false when there is none (the page may go).
    static bool back();

private:
    explicit WebPlatform(std::unique_ptr<WebGlRenderDevice> device);
    static void frameCallback(void* self);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    void listen();
    // Canvas position in CSS pixels to screen pixels, origin bottom left.
    [[nodiscard]] Vec2 toScreen(double cssX, double cssY) const;
    // The finger slot of a browser touch identifier, taking a free one for a new touch; -1 when full.
    int fingerOf(long identifier, bool take);

    std::unique_ptr<WebGlRenderDevice> device_;
    Runtime* runtime_ = nullptr;
    double lastFrameMs_ = 0;
    bool mouseDown_ = false;
    std::array<long, 10> touchIds_{}; // browser identifier per finger; -1 free
};

} // namespace engine
