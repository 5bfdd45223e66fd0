/*
 * Every update reads the rewarded advert's readiness and mirrors it onto the entry: one label or
 * the other is shown and the button follows the same flag. ShowItemAd also lays out the rest of
 * the shop, and update calls it whenever the entry is found hidden, so a ShowItemAd(false) lasts
 * only until the next update.
 */
#include "game/core/GameShopScript.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdManager.h"
#include "game/shared/Screens.h"

namespace game {

void GameShopScript::ShowItemAd(bool show) {
    setShown(itemAD, show);
    engine::SceneObject* group = items.get();
    engine::SceneObject* marker = posExt.get();
    if (group && marker) group->transform().setPosition(placedWorldPosition(*marker));
}

void GameShopScript::update() {
    if (!isShown(itemAD)) ShowItemAd(true);
    const AdManager* adverts = AdManager::instance;
    // A missing manager counts as not ready, which leaves the loading label up.
    const bool ready = adverts && adverts->isRewardedAdReady();
    setShown(adReady, ready);
    setShown(adLoading, !ready);
    if (engine::SceneObject* entry = itemAD.get())
        if (auto* button = entry->getComponent<engine::Button>()) button->interactable = ready;
}

void GameShopScript::reflect(engine::Reflect<GameShopScript>& r) {
    r.field("itemAD", &GameShopScript::itemAD)
        .field("items", &GameShopScript::items)
        .field("posExt", &GameShopScript::posExt)
        .field("adReady", &GameShopScript::adReady)
        .field("adLoading", &GameShopScript::adLoading);
    r.operation("ShowItemAd", &GameShopScript::ShowItemAd);
}

}  // namespace game
