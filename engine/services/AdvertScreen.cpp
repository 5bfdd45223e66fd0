#include "engine/services/AdvertScreen.h"

#include <algorithm>

namespace engine {

bool AdvertScreen::canClose() const {
    if (!visible_) return false;
    return format_ == AdvertFormat::Rewarded || finished_;
}

bool AdvertScreen::pressClose() {
    if (!canClose()) return false;
    visible_ = false;
    closed_ = true;
    // Taken out first: the hook may open the next advert, which installs new hooks.
    Hooks hooks = std::move(hooks_);
    hooks_ = {};
    if (hooks.closed) hooks.closed();
    return true;
}

void AdvertScreen::pressAdvert() {
    if (!visible_) return;
    if (auto pressed = hooks_.pressed) pressed();
}

void AdvertScreen::open(AdvertFormat format, std::string adUnitId, float seconds, Hooks hooks) {
    visible_ = true;
    closed_ = false;
    finished_ = false;
    format_ = format;
    adUnitId_ = std::move(adUnitId);
    duration_ = std::max(seconds, 0.0f);
    secondsLeft_ = duration_;
    hooks_ = std::move(hooks);
}

void AdvertScreen::tick(float dt) {
    if (!visible_ || finished_) return;
    // A negative or NaN step must not wind the countdown back.
    if (dt > 0) secondsLeft_ = std::max(secondsLeft_ - dt, 0.0f);
    if (secondsLeft_ > 0) return;
    finished_ = true;
    if (auto finished = hooks_.finished) finished();
}

void AdvertScreen::dismiss() {
    visible_ = false;
    closed_ = false;
    hooks_ = {};
}

}  // namespace engine
