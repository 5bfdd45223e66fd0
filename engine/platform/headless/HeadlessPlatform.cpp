#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SilentAudioBackend.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height, float frameSeconds, bool drawFrames)
    : device_(width, height), frameSeconds_(frameSeconds), drawFrames_(drawFrames) {}

bool HeadlessPlatform::pumpEvents(Input&, Screen& screen) {
    screen.width = device_.width();
    screen.height = device_.height();
    return true;
}

std::unique_ptr<AudioBackend> HeadlessPlatform::makeAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

void HeadlessPlatform::openUrl(const std::string& url) {
    log("PLATFORM: open ", url);
    openedUrls_.push_back(url);
}

}  // namespace engine
