#pragma once
// The one small interface between the runtime and a platform backend: a device to draw on, a frame
// time, sound out, web pages, and the loop that drives the runtime's callbacks. Backends, each a
// folder of engine/platform/: sdl/ (a desktop window), headless/ (no window: a fixed frame time,
// frames rendered in memory for PNG screenshots), and a browser backend whose animation-frame
// callback calls the same Runtime::frame().

#include <memory>
#include <string>

namespace engine {

class AudioBackend;
class RenderDevice;
class Runtime;

class Platform {
public:
    virtual ~Platform() = default;

    // Drives `runtime` to its end: init() once, then event() for each of the platform's events and
    // frame() once per displayed frame until it returns false, then shutdown(). Returns shutdown()'s
    // exit code.
    virtual int run(Runtime& runtime) = 0;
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
