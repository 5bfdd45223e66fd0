/*
 * Turns pointer events into a pressed or released look. The four handlers all end in PlayEffect(),
 * which may be called repeatedly with the same state: effectPlaing guards the scale tween and
 * releasedColour_ guards the tint, each on its own.
 */
#include "game/ui/ButtonClickEffect.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"

namespace game {

namespace {
constexpr float kPressedShade = 0.8f; // a pressed face keeps 80% of its colour's brightness
} // namespace

void ButtonClickEffect::onPointerDown(const engine::PointerEvent& /*event*/) {
    isTap = true;
    PlayEffect(true);
}

void ButtonClickEffect::onPointerUp(const engine::PointerEvent& /*event*/) {
    isTap = false;
    PlayEffect(false);
}

void ButtonClickEffect::onPointerEnter(const engine::PointerEvent& /*event*/) {
    if (isTap) PlayEffect(true);
}

void ButtonClickEffect::onPointerExit(const engine::PointerEvent& /*event*/) {
    PlayEffect(false);
}

void ButtonClickEffect::PlayEffect(bool pressed) {
    if (effectPlaing != pressed) {
        // The amounts are relative and must come in pairs: with 0.15, a scale of 1 goes to 0.85
        // and back to 1. A second press without the guard would shrink it again.
        engine::TweenManager::of(*this).blendScale(&object(), pressed ? -effectScale : effectScale,
                                                   effectDuration);
        effectPlaing = pressed;
    }
    engine::UiImage* image = img.get();
    if (!image) return;
    // Saved only once per press, so a repeated press cannot store the darkened colour as the
    // original. A red of 0.5 becomes 0.4 and returns to exactly 0.5; alpha is untouched.
    if (pressed && !releasedColour_) {
        releasedColour_ = image->color;
        image->color = {image->color.r * kPressedShade, image->color.g * kPressedShade,
                        image->color.b * kPressedShade, image->color.a};
    } else if (!pressed && releasedColour_) {
        image->color = *releasedColour_;
        releasedColour_.reset();
    }
}

void ButtonClickEffect::reflect(engine::Reflect<ButtonClickEffect>& r) {
    r.field("isTap", &ButtonClickEffect::isTap)
        .field("effectPlaing", &ButtonClickEffect::effectPlaing)
        .field("effectDuration", &ButtonClickEffect::effectDuration)
        .field("effectScale", &ButtonClickEffect::effectScale)
        .field("img", &ButtonClickEffect::img);
    r.operation("PlayEffect", &ButtonClickEffect::PlayEffect);
}

} // namespace game
