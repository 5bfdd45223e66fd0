/*
 * Polls each frame for a tap on this object and hands it to the handler that reflect also
 * publishes as an operation.
 */
#include "game/core/ExtraTipPressed.h"

#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/shared/Screens.h"

namespace game {

void ExtraTipPressed::update() {
    if (tappedThisFrame(*this)) OnExtraTipPressed();
}

void ExtraTipPressed::OnExtraTipPressed() {
    GameManager* manager = GameManager::instance;
    // UseKey opens the shop itself when it refuses, so nothing here changes before it says true.
    if (!manager || !manager->UseKey(true)) return;
    object().setActive(false);
    setShown(tipOn, true);
}

void ExtraTipPressed::reflect(engine::Reflect<ExtraTipPressed>& r) {
    r.field("tipOn", &ExtraTipPressed::tipOn);
    r.operation("OnExtraTipPressed", &ExtraTipPressed::OnExtraTipPressed);
}

}  // namespace game
