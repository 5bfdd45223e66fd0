#pragma once
// GameShopScript: the key shop's layout. Its advert entry is shown once a rewarded advert is
// loaded, and the other entries then move to the marker's place.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameShopScript : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> itemAD;  // the watch-an-advert entry
    engine::Ref<engine::SceneObject> items;  // the shop's other entries
    engine::Ref<engine::SceneObject> posExt;  // where `items` goes

    // Shows the advert entry exactly when show; moves `items` to the marker either way.
    void ShowItemAd(bool show);

    static void reflect(engine::Reflect<GameShopScript>& r);
};

}  // namespace game
