#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlMemory.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/platform/sdl/SoftwareWindowDevice.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>
#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// Tibble's face, drawn into a small surface for the window icon.
SDL_Surface* makeIcon() {
    const int size = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    auto rgba = [s](int r, int g, int b, int a) { return SDL_MapRGBA(s->format, r, g, b, a); };
    auto inTriangle = [](float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
        auto side = [](float qx, float qy, float x1, float y1, float x2, float y2) {
            return (qx - x2) * (y1 - y2) - (x1 - x2) * (qy - y2);
        };
        float d1 = side(x, y, ax, ay, bx, by), d2 = side(x, y, bx, by, cx, cy),
              d3 = side(x, y, cx, cy, ax, ay);
        return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float dx = fx - 32, dy = fy - 36;
            bool head = dx * dx + dy * dy < 24 * 24;
            bool ear = inTriangle(fx, fy, 10, 26, 14, 2, 30, 16) || inTriangle(fx, fy, 54, 26, 50, 2, 34, 16);
            auto eye = [&](float ex) { return (fx - ex) * (fx - ex) + (fy - 32) * (fy - 32) < 16; };
            bool nose = inTriangle(fx, fy, 29, 41, 35, 41, 32, 45);
            uint32_t c = rgba(0, 0, 0, 0);
            if (head || ear) c = rgba(242, 148, 56, 255);
            if (eye(23) || eye(41)) c = rgba(40, 30, 30, 255);
            if (nose) c = rgba(230, 110, 130, 255);
            px[y * (s->pitch / 4) + x] = c;
        }
    return s;
}

// Whether this machine has a graphics device its GL could draw with. Without one (a server, a
// container, Xvfb) GL falls back to a rasteriser on the processor that loads a compiler and tens of
// MiB, and starts hundreds of milliseconds later than SDL's own software renderer, which draws the
// same picture into the window's shared-memory image.
bool hasGraphicsDevice() {
#ifdef __linux__
    for (const char* device : {"/dev/nvidiactl", "/dev/dxg"})
        if (::access(device, R_OK | W_OK) == 0) return true;
    for (int i = 0; i < 8; ++i)
        for (const std::string& node :
             {"/dev/dri/renderD" + std::to_string(128 + i), "/dev/dri/card" + std::to_string(i)})
            if (::access(node.c_str(), R_OK | W_OK) == 0) return true;
    return false;
#else
    return true;
#endif
}

// On an X display without a graphics device the window is drawn by SDL's software renderer, and its
// window image is not routed through GL either. Hints only: SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION in the environment still decide.
void preferSoftwareDrawingWithoutGpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11" || hasGraphicsDevice()) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    log("PLATFORM: no graphics device; the window is drawn by SDL's software renderer");
}

// The window's device: SDL's software renderer draws into a frame of the device's own
// (SoftwareWindowDevice.h) when software drawing is chosen, by the hint above or the environment.
std::unique_ptr<SdlRenderDevice> makeDevice(SDL_Window* window) {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) {
        auto device = std::make_unique<SoftwareWindowDevice>(window, /*vsync=*/true);
        if (device->ok()) return device;
    }
    return std::make_unique<SdlRenderDevice>(window, /*vsync=*/true);
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const std::string& title, int width, int height,
                                               size_t bigPictureBytes) {
    useHugePagesForSdlBlocks();
    // SDL's own software renderer will hold that picture in a texture of its memory.
    const char* renderer = SDL_getenv("SDL_RENDER_DRIVER");
    if (bigPictureBytes > 0 && (renderer ? SDL_strcasecmp(renderer, "software") == 0 : !hasGraphicsDevice()))
        warmBlockForSdl(bigPictureBytes);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("PLATFORM: no display to open a window on (", SDL_GetError(), "); run with --headless instead");
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window there would run unseen.
    // They count only when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        log("PLATFORM: no display to open a window on (only SDL's ", driver,
            " driver); run with --headless instead");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The sound device is looked for while the window opens and the game loads.
    auto audio = std::make_unique<SdlAudioBackend>();
    audio->openAhead();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    preferSoftwareDrawingWithoutGpu();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        log("PLATFORM: the window could not be opened (", SDL_GetError(), "); run with --headless instead");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    if (SDL_Surface* icon = makeIcon()) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    std::unique_ptr<SdlRenderDevice> device = makeDevice(window);
    if (!device->ok()) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    log("PLATFORM: window ", width, "x", height, " opened");
    auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform(window, std::move(device)));
    platform->audio_ = std::move(audio);
    return platform;
}

std::unique_ptr<Platform> openWindowPlatform(const WindowOptions& options) {
    std::unique_ptr<SdlPlatform> platform =
        SdlPlatform::open(options.title, options.width, options.height, options.bigPictureBytes);
    if (platform && options.keepFrameCopies) platform->setKeepFrameCopies(true);
    return platform;
}

SdlPlatform::SdlPlatform(SDL_Window* window, std::unique_ptr<SdlRenderDevice> device)
    : window_(window), device_(std::move(device)), lastCounter_(SDL_GetPerformanceCounter()) {}

SdlPlatform::~SdlPlatform() {
    audio_.reset();
    device_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlPlatform::toScreen(int windowX, int windowY) const {
    // Window points to render pixels (they differ on high-density displays), origin bottom left.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = static_cast<float>(device_->width()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(device_->height()) / static_cast<float>(std::max(wh, 1));
    return {windowX * sx, static_cast<float>(device_->height()) - windowY * sy};
}

void SdlPlatform::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlPlatform::pollEvents(Runtime& runtime) {
    using Kind = PlatformEvent::Kind;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            runtime.event({Kind::Quit});
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                runtime.event({Kind::PointerDown, 0, toScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                runtime.event({Kind::PointerUp, 0, toScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            runtime.event({Kind::PointerMove, 0, toScreen(e.motion.x, e.motion.y)});
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
            if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) runtime.event({Kind::ToggleDebugView});
            // Escape, and the back button of phones and browsers, act as the game's back.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                runtime.event({Kind::Back});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.event({Kind::CancelAllPointers});
            break;
        default:
            break;
        }
    }
}

int SdlPlatform::run(Runtime& runtime) {
    const bool started = runtime.init();
    releaseWarmBlock(); // the atlas's texture took it, or there was none to take it
    if (started) {
        do {
            pollEvents(runtime);
        } while (runtime.frame());
    }
    return runtime.shutdown();
}

float SdlPlatform::frameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    float seconds =
        static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return seconds;
}

void SdlPlatform::setKeepFrameCopies(bool keep) {
    device_->setKeepFrameCopy(keep);
}

RenderDevice& SdlPlatform::renderDevice() {
    return *device_;
}

std::unique_ptr<AudioBackend> SdlPlatform::makeAudioBackend() {
    if (audio_) return std::move(audio_);
    return std::make_unique<SdlAudioBackend>();
}

void SdlPlatform::openUrl(const std::string& url) {
    // Only web pages: an address from content must never start something else on the machine.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log("PLATFORM: refused to open '", url, "' (not a web address)");
        return;
    }
    log("PLATFORM: open ", url);
    if (SDL_OpenURL(url.c_str()) != 0)
        log("PLATFORM: the browser could not be started (", SDL_GetError(), ")");
}

} // namespace engine
