#pragma once
// ButtonClickEffect: the pressed look of an interface button. Pressing shrinks the element by
// effectScale on each axis over effectDuration and darkens its image; releasing, or sliding the
// finger off, grows it back and gives the image back the colour it had before the press (button
// faces are coloured by their tint, so a release never turns them white). The change is a relative, blendable
// scale tween, so a release that comes while the press is still running adds up with it and the element ends
// at its own scale.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <optional>

namespace engine {
class UiImage;
}

namespace game {

class ButtonClickEffect : public engine::Component, public engine::PointerHandler {
public:
    bool isTap = false;        // the pointer is held down on the button
    bool effectPlaing = false; // the pressed look is applied
    float effectDuration = 0.5f;
    float effectScale = 0.15f;
    engine::Ref<engine::UiImage> img; // optional: darkened while pressed

    // Pointer down presses; up releases; enter presses again while the finger is still down; exit
    // releases.
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onPointerEnter(const engine::PointerEvent& event) override;
    void onPointerExit(const engine::PointerEvent& event) override;

    // Applies (true) or removes (false) the pressed look: the scale tween only when the look
    // changes; the image darkened on a press and its own colour back on a release.
    void PlayEffect(bool pressed);

    static void reflect(engine::Reflect<ButtonClickEffect>& r);

private:
    std::optional<engine::Color> releasedColour_; // the image's colour while it is darkened
};

} // namespace game
