/*
 * Fades by writing the alpha of the image on its own object: play() resets the clock and activates
 * the object, then update() advances it and deactivates the object at the end.
 */
#include "engine/ui/ScreenFade.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"

#include <algorithm>

namespace engine {

void ScreenFade::play() {
    elapsed_ = 0;
    running_ = true;
    object().setActive(true);
    setAlpha(startAlpha);
}

float ScreenFade::progress() const {
    // With seconds at zero or below, the first update ends the fade without dividing.
    if (!running_ || seconds <= 0) return 1;
    return std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
}

void ScreenFade::update() {
    if (!running_) return;
    elapsed_ += scene().time().deltaTime;
    const float t = progress();
    // Eased out: most of the cover goes in the first frames, the last of it softly.
    const float remaining = (1 - t) * (1 - t);
    // Halfway through, remaining is 0.25, so a startAlpha of 0.9 gives 0.225.
    setAlpha(startAlpha * remaining);
    if (t >= 1) {
        running_ = false;
        object().setActive(false);
    }
}

void ScreenFade::setAlpha(float alpha) {
    if (auto* image = object().getComponent<UiImage>()) image->color.a = alpha;
}

void ScreenFade::reflect(Reflect<ScreenFade>& r) {
    r.field("seconds", &ScreenFade::seconds).field("startAlpha", &ScreenFade::startAlpha);
    r.operation("play", &ScreenFade::play);
}

} // namespace engine
