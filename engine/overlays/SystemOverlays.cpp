/*
 * Connects the two overlays to the renderer and the input, and decides each frame which one hears
 * the touch and whether the game is cut off. Constructor and destructor add and remove the layers,
 * so the engine must outlive this object.
 */
#include "engine/overlays/SystemOverlays.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Services.h"

namespace engine {

SystemOverlays::SystemOverlays(Engine& engine, Services& services)
    : engine_(engine), advert_(services.adverts().screen(), &services.localisation(), &engine.fonts(),
                               engine.renderer().device()),
      review_(services.review().dialog(), &services.localisation(), &engine.fonts(),
              engine.renderer().device()) {
    engine_.renderer().addLayer(advert_);
    engine_.renderer().addLayer(review_);
}

SystemOverlays::~SystemOverlays() {
    engine_.renderer().removeLayer(review_);
    engine_.renderer().removeLayer(advert_);
    // Otherwise the engine would go on holding touches with nobody left to release them.
    if (shielding_) engine_.holdTouches(false);
}

void SystemOverlays::step() {
    const Input& input = engine_.input();
    const Touch* touch = input.touchCount() > 0 ? &input.touch(0) : nullptr;
    const Screen& s = engine_.scene().screen();
    const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    // The advert screen lies over the dialog: only the topmost visible overlay hears the touch.
    if (advert_.visible())
        advert_.handleTouch(touch, screen);
    else
        review_.handleTouch(touch, screen);

    // Asked again after the touch was handled, since that press may have closed an overlay.
    const bool shown = advert_.visible() || review_.visible();
    // Lingering fingers prolong a shield but never start one, so the rest of a closing tap cannot
    // reach the game.
    const bool shield = shown || (shielding_ && input.touchCount() > 0);
    if (shield == shielding_) return;
    shielding_ = shield;
    engine_.holdTouches(shield);
}

std::shared_ptr<SystemOverlays> attachOverlays(Engine& engine, Services& services) {
    auto overlays = std::make_shared<SystemOverlays>(engine, services);
    engine.addFrameHook([weak = std::weak_ptr<SystemOverlays>(overlays)](float) {
        if (auto o = weak.lock()) o->step();
    });
    return overlays;
}

}  // namespace engine
