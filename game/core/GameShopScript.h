#pragma once
// GameShopScript: the key shop's layout. Its advert entry is always offered while the shop is open:
// in its loading state (a loading label, the button inert) until a rewarded advert is ready, then
// active; the other entries stand at the marker's place below it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameShopScript : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> itemAD;  // the watch-an-advert entry
    engine::Ref<engine::SceneObject> items;  // the shop's other entries
    engine::Ref<engine::SceneObject> posExt;  // where `items` goes
    engine::Ref<engine::SceneObject> adReady;    // the entry's label while an advert is ready
    engine::Ref<engine::SceneObject> adLoading;  // and while one loads

    // Keeps the advert entry's state in step with the advert manager's rewarded advert.
    void update() override;

    // Shows the advert entry exactly when show; moves `items` to the marker either way.
    void ShowItemAd(bool show);

    static void reflect(engine::Reflect<GameShopScript>& r);
};

}  // namespace game
