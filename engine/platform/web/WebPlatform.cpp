/*
 * Runs the game inside a browser page: opens the canvas, steps the runtime on animation frames,
 * and turns touch, mouse and page events into PlatformEvents. `run` initialises the runtime, then
 * registers the listeners, then starts the loop; from there on control arrives through browser
 * callbacks, which carry the platform as their user pointer. The page's back call has no such
 * pointer and finds the platform through livePlatform. Pointer positions are handed on in canvas
 * pixels, with y counted up from the bottom.
 */
#include "engine/platform/web/WebPlatform.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebGlRenderDevice.h"
#include "engine/platform/web/WebImages.h"
#include "engine/platform/web/WebPage.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/ModalLayer.h"

#include <algorithm>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

extern "C" {
// The page's back (the browser's button, a phone's back gesture, Escape): 1 when the game had a popup
// or a screen to go back from and takes the press, 0 when the player may leave the page.
EMSCRIPTEN_KEEPALIVE int tibble_back() {
    return engine::WebPlatform::back() ? 1 : 0;
}
}

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// The longest step a single frame may report; see frameSeconds.
constexpr double kLongestFrameMs = 100.0;

WebPlatform* livePlatform = nullptr; // the page's one platform while it runs frames
WebImages pageImages;                // what the page decoded while it loaded

} // namespace

std::unique_ptr<WebPlatform> WebPlatform::open() {
    auto device = WebGlRenderDevice::open(kCanvas);
    if (!device) return nullptr;
    log("PLATFORM: canvas ", device->width(), "x", device->height(), " opened");
    // The runtime side keeps a plain pointer, which pageImages, a static object, can serve for the
    // whole run.
    setPlatformImages(&pageImages);
    return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(device)));
}

std::unique_ptr<Platform> openWindowPlatform(const WindowOptions&) {
    return WebPlatform::open();
}

std::unique_ptr<Platform> openHeadlessPlatform(const HeadlessOptions&) {
    log("PLATFORM: a browser build has no headless platform; it plays in the page");
    return nullptr;
}

WebPlatform::WebPlatform(std::unique_ptr<WebGlRenderDevice> device)
    : device_(std::move(device)), lastFrameMs_(emscripten_get_now()) {
    // -1 marks a free slot, which fingerOf searches for.
    touchIds_.fill(-1);
}

WebPlatform::~WebPlatform() {
    if (livePlatform == this) livePlatform = nullptr;
}

int WebPlatform::run(Runtime& runtime) {
    runtime_ = &runtime;
    // A failed init still goes through shutdown, whose code is the result. No listener has been
    // registered by then, so no event can reach the runtime.
    if (!runtime.init()) return runtime.shutdown();
    livePlatform = this;
    listen();
    web::pageReady();
    // Restarts the clock so that the time spent in init does not count towards the first frame.
    lastFrameMs_ = emscripten_get_now();
    // The browser calls frameCallback on each animation frame; the caller's stack (which owns the
    // runtime) is kept as it is rather than unwound.
    emscripten_set_main_loop_arg(&WebPlatform::frameCallback, this, 0, true);
    // With `true` as its last argument the call above does not return: Emscripten leaves this
    // function by a JavaScript exception.
    return 0;
}

void WebPlatform::frameCallback(void* self) {
    auto* platform = static_cast<WebPlatform*>(self);
    // Fitted before the frame, so that the game lays out and draws at the current size.
    platform->device_->fitCanvas();
    if (platform->runtime_->frame()) return;
    // The loop is cancelled and livePlatform cleared before shutdown, so neither another frame nor
    // the page's back reaches a runtime that has ended.
    emscripten_cancel_main_loop();
    livePlatform = nullptr;
    const int code = platform->runtime_->shutdown();
    log("PLATFORM: the game ended (", code, ")");
}

// Time since the last call, in seconds: 20 ms gives 0.02, while a stall of 3000 ms gives 0.1. The
// clock still moves on to now, so the time cut off is dropped, not made up later. A second call
// within a frame would get only the time since the first.
float WebPlatform::frameSeconds() {
    const double now = emscripten_get_now();
    const double elapsed = std::clamp(now - lastFrameMs_, 0.0, kLongestFrameMs);
    lastFrameMs_ = now;
    return static_cast<float>(elapsed / 1000.0);
}

bool WebPlatform::back() {
    if (!livePlatform) return false;
    Engine* engine = livePlatform->runtime_->engine();
    // The engine may be absent, and without something to go back from the press is left to the
    // browser.
    if (!engine || !backButtonInFront(engine->scene())) return false;
    livePlatform->runtime_->event({PlatformEvent::Kind::Back});
    return true;
}

RenderDevice& WebPlatform::renderDevice() {
    return *device_;
}

std::unique_ptr<AudioBackend> WebPlatform::makeAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}

// `rfind` from position 0 tests the beginning only. The test minds case, so an address with its
// scheme in capitals is refused as well.
void WebPlatform::openUrl(const std::string& url) {
    // Only web pages: an address from content must never run script in the game's page.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log("PLATFORM: refused to open '", url, "' (not a web address)");
        return;
    }
    log("PLATFORM: open ", url);
    web::openTab(url);
}

// Scales CSS pixels to canvas pixels and turns y over. On a canvas of 400x300 CSS pixels with an
// 800x600 buffer, (100, 50) becomes (200, 600 - 100 = 500). The minimum of 1 avoids dividing by
// zero when the canvas has no size.
Vec2 WebPlatform::toScreen(double cssX, double cssY) const {
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double sx = device_->width() / std::max(cssWidth, 1.0);
    const double sy = device_->height() / std::max(cssHeight, 1.0);
    return {static_cast<float>(cssX * sx), static_cast<float>(device_->height() - cssY * sy)};
}

// Maps the browser's touch identifiers to small finger numbers, the index in touchIds_. If touches
// 7 and 9 begin they become fingers 0 and 1; once 7 ends, the next touch is finger 0 again. Only a
// beginning touch passes `take`; an unknown touch, or one too many, gives -1.
int WebPlatform::fingerOf(long identifier, bool take) {
    for (size_t i = 0; i < touchIds_.size(); ++i)
        if (touchIds_[i] == identifier) return static_cast<int>(i);
    if (!take) return -1;
    for (size_t i = 0; i < touchIds_.size(); ++i)
        if (touchIds_[i] == -1) {
            touchIds_[i] = identifier;
            return static_cast<int>(i);
        }
    return -1;
}

EM_BOOL WebPlatform::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    using Kind = PlatformEvent::Kind;
    auto* platform = static_cast<WebPlatform*>(self);
    web::firstTouch();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event lists the other fingers on the screen too; only those that changed are passed
        // on.
        if (!t.isChanged) continue;
        const bool begins = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        const int finger = platform->fingerOf(t.identifier, begins);
        // No slot, or a touch whose start was not seen here: the runtime hears nothing of it.
        if (finger < 0) continue;
        const Vec2 at = platform->toScreen(t.targetX, t.targetY);
        const Kind kind = begins ? Kind::PointerDown : ends ? Kind::PointerUp : Kind::PointerMove;
        platform->runtime_->event({kind, finger, at});
        // Freed only after the event, so that PointerUp carries the same finger as its
        // PointerDown.
        if (ends) platform->touchIds_[static_cast<size_t>(finger)] = -1;
    }
    // Handled here: the page neither scrolls, zooms nor makes mouse events of the touch.
    return EM_TRUE;
}

// The mouse plays finger 0. Moves are passed on with no button held too. Since releases are heard
// on the whole window, mouseDown_ lets through only those whose press began on the canvas.
EM_BOOL WebPlatform::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    using Kind = PlatformEvent::Kind;
    auto* platform = static_cast<WebPlatform*>(self);
    const Vec2 at = platform->toScreen(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        web::firstTouch();
        platform->mouseDown_ = true;
        platform->runtime_->event({Kind::PointerDown, 0, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0 && platform->mouseDown_) {
        platform->mouseDown_ = false;
        platform->runtime_->event({Kind::PointerUp, 0, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        platform->runtime_->event({Kind::PointerMove, 0, at});
    }
    return EM_TRUE;
}

// Called after the runtime's init, because the handlers use runtime_ at once. They keep `this`, so
// the platform must outlive them.
void WebPlatform::listen() {
    web::listenForBack();
    emscripten_set_touchstart_callback(kCanvas, this, true, &WebPlatform::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &WebPlatform::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &WebPlatform::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &WebPlatform::onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, &WebPlatform::onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, &WebPlatform::onMouse);
    // A release outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::onMouse);
    // While another window has the focus a release may go unheard, so pointers still down are
    // cancelled.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                 [](int, const EmscriptenFocusEvent*, void* self) -> EM_BOOL {
                                     static_cast<WebPlatform*>(self)->runtime_->event(
                                         {PlatformEvent::Kind::CancelAllPointers});
                                     return EM_FALSE;
                                 });
    emscripten_set_visibilitychange_callback(
        this, true, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            auto* platform = static_cast<WebPlatform*>(self);
            if (e->hidden) platform->runtime_->event({PlatformEvent::Kind::CancelAllPointers});
            web::setSoundRunning(!e->hidden);
            // Animation frames pause while the page is hidden; restarting the clock keeps that
            // pause out of the next frame's time.
            platform->lastFrameMs_ = emscripten_get_now();
            return EM_FALSE;
        });
}

} // namespace engine
