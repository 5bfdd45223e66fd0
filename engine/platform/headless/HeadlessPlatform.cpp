/*
 * Drives a runtime without a window: frames follow each other with no wait between them, and web
 * pages are logged and recorded instead of opened.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/SilentAudioBackend.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height, float frameSeconds, bool drawFrames)
    : device_(width, height), frameSeconds_(frameSeconds), drawFrames_(drawFrames) {}

int HeadlessPlatform::run(Runtime& runtime) {
    if (runtime.init()) {
        while (runtime.frame()) {
        }
    }
    // Reached after a failed init() too, so shutdown() has to cope with a runtime that started
    // only partly; its result is what run() returns.
    return runtime.shutdown();
}

std::unique_ptr<Platform> openHeadlessPlatform(const HeadlessOptions& options) {
    return std::make_unique<HeadlessPlatform>(options.width, options.height, options.frameSeconds,
                                              options.drawFrames);
}

std::unique_ptr<AudioBackend> HeadlessPlatform::makeAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

void HeadlessPlatform::openUrl(const std::string& url) {
    log("PLATFORM: open ", url);
    openedUrls_.push_back(url);
}

}  // namespace engine
