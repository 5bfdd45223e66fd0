#pragma once
// The one small interface between the frame loop and a platform: events in, a device to draw on,
// a frame time, sound out, web pages. Backends: SdlPlatform (a desktop window) and HeadlessPlatform
// (no window: fixed frame time, frames rendered in memory for PNG screenshots). A browser backend
// drives the same Engine::frame() from its animation-frame callback.

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;
class Input;
class RenderDevice;
struct Screen;

class Platform {
public:
    virtual ~Platform() = default;

    // Moves the platform's pending events into the input queue and the screen size; false once the
    // user asked to quit.
    virtual bool pumpEvents(Input& input, Screen& screen) = 0;
    // Seconds since the previous frame (headless: the fixed step).
    [[nodiscard]] virtual float frameSeconds() = 0;
    [[nodiscard]] virtual RenderDevice& renderDevice() = 0;
    // Shows the frame just drawn (desktop: waits for the display).
    virtual void present() = 0;
    // The sound output of this platform.
    [[nodiscard]] virtual std::unique_ptr<AudioBackend> makeAudioBackend() = 0;
    // Opens a web page in the system browser (headless: only records it).
    virtual void openUrl(const std::string& url) = 0;
    // Whether frames are drawn at all (a headless run without screenshots can skip drawing).
    [[nodiscard]] virtual bool drawsFrames() const { return true; }
};

}  // namespace engine
