#include "game/core/GameShopScript.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Screens.h"

namespace game {

void GameShopScript::ShowItemAd(bool show) {
    setShown(itemAD, show);
    engine::SceneObject* group = items.get();
    engine::SceneObject* marker = posExt.get();
    if (group && marker) group->transform().setPosition(placedWorldPosition(*marker));
}

void GameShopScript::reflect(engine::Reflect<GameShopScript>& r) {
    r.field("itemAD", &GameShopScript::itemAD)
        .field("items", &GameShopScript::items)
        .field("posExt", &GameShopScript::posExt);
    r.operation("ShowItemAd", &GameShopScript::ShowItemAd);
}

}  // namespace game
