#include "game/ui/ButtonClickEffect.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"

namespace game {

namespace {
constexpr engine::Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr engine::Color kReleasedTint{1, 1, 1, 1};
}  // namespace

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
        engine::TweenManager::of(*this).blendScale(&object(), pressed ? -effectScale : effectScale,
                                                   effectDuration);
        effectPlaing = pressed;
    }
    if (engine::UiImage* image = img.get()) image->color = pressed ? kPressedTint : kReleasedTint;
}

void ButtonClickEffect::reflect(engine::Reflect<ButtonClickEffect>& r) {
    r.field("isTap", &ButtonClickEffect::isTap)
        .field("effectPlaing", &ButtonClickEffect::effectPlaing)
        .field("effectDuration", &ButtonClickEffect::effectDuration)
        .field("effectScale", &ButtonClickEffect::effectScale)
        .field("img", &ButtonClickEffect::img);
    r.operation("PlayEffect", &ButtonClickEffect::PlayEffect);
}

}  // namespace game
