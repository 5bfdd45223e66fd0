#pragma once
// Opening the platform a run plays on. Every build links the backends that run on its target (a
// folder each in engine/platform/), and together they define both functions once: on the desktop
// sdl/ opens the window and headless/ the windowless platform; a browser build's backend defines
// both itself. The app names no backend.

#include "engine/runtime/Platform.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Tibble";
    int width = 1280;  // window points
    int height = 720;
    // Keep a copy of every frame shown, so that a screenshot can read the window back.
    bool keepFrameCopies = false;
    // Bytes of the biggest picture the game loads (the atlas), when known: a software-drawn window
    // readies the memory of its texture while it opens.
    size_t bigPictureBytes = 0;
};

struct HeadlessOptions {
    int width = 1920;  // screen pixels
    int height = 1080;
    float frameSeconds = 1.0f / 60.0f;  // the fixed frame time
    bool drawFrames = false;            // render every frame (screenshots render on demand anyway)
};

// A window on this machine's display; nullptr (with a log line saying why) when there is none.
[[nodiscard]] std::unique_ptr<Platform> openWindowPlatform(const WindowOptions& options);
// A platform with no window: no sound device, a fixed frame time, frames drawn in memory.
[[nodiscard]] std::unique_ptr<Platform> openHeadlessPlatform(const HeadlessOptions& options);

}  // namespace engine
