#pragma once
// SystemOverlays: the screens the platform's services put in front of the game, drawn over
// everything and taking touches first: the advertising SDK's advert screen (AdvertOverlay) and the
// store's rating dialog (ReviewOverlay).
//
// Touches: while an overlay is visible, and until every finger that was down then has lifted, the
// engine holds the game's touches (Engine::holdTouches): the scene's Input system is a blank one, so
// the game's components, its hit test and the interface's event system see no touch at all, and the
// back key reaches no screen; the overlays read the engine's real Input. Their step runs before the
// event system's, so an overlay that came up in the last frame already has the next touch to itself.
// The game must read its touches through scene().system<Input>() every frame, as it does.
//
//   auto overlays = engine::attachOverlays(engine, services);  // keep it; destroy it before the engine

#include "engine/input/Input.h"
#include "engine/overlays/AdvertOverlay.h"
#include "engine/overlays/ReviewOverlay.h"

#include <memory>

namespace engine {

class Engine;
class Services;

class SystemOverlays {
public:
    // Registers both overlays with the engine's renderer.
    SystemOverlays(Engine& engine, Services& services);
    // Unregisters them and gives the scene its real Input back.
    ~SystemOverlays();
    SystemOverlays(const SystemOverlays&) = delete;
    SystemOverlays& operator=(const SystemOverlays&) = delete;

    // Input step, once per frame after the main-thread queue: presses on the topmost visible
    // overlay, then the shield.
    void step();

    // The game's touches are held back now.
    [[nodiscard]] bool shielding() const { return shielding_; }
    [[nodiscard]] AdvertOverlay& advert() { return advert_; }
    [[nodiscard]] ReviewOverlay& review() { return review_; }

private:
    Engine& engine_;
    AdvertOverlay advert_;
    ReviewOverlay review_;
    bool shielding_ = false;
};

// Makes the overlays and runs their input step in a frame hook of the engine. The hook holds them
// weakly: dropping the result removes them.
[[nodiscard]] std::shared_ptr<SystemOverlays> attachOverlays(Engine& engine, Services& services);

}  // namespace engine
