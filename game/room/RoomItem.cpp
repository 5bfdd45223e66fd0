/*
 * Shows one variant of a furnishing and turns a tap on it into a request to the room's chooser.
 * The chooser's answer comes back through the room manager, which calls SetActiveVariant.
 */
#include "game/room/RoomItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/room/ItemBrowser.h"
#include "game/room/RoomManager.h"
#include "game/shared/Shown.h"

namespace game {

void RoomItem::update() {
    if (tappedThisFrame(*this)) ItemSelected();
}

void RoomItem::SetAllVariantInActive() {
    for (const auto& image : itemImges)
        setShown(image, false);
}

void RoomItem::SetActiveVariant(int variant) {
    // Variants count from 1 and positions from 0: variant 2 lights position 1.
    showOnly(itemImges, variant - 1);
    activeIndex = variant;
}

void RoomItem::ItemSelected() {
    engine::log("Room: Item selected = ", object().name);
    RoomManager* room = roomManager.get();
    // The chooser is reached through the room; if either is absent, the tap is logged and nothing
    // opens.
    if (ItemBrowser* chooser = room ? room->itemBrowser.get() : nullptr)
        chooser->ActivateItemBrowser(object().name, activeIndex);
}

void RoomItem::reflect(engine::Reflect<RoomItem>& r) {
    r.field("roomManager", &RoomItem::roomManager)
        .field("itemImges", &RoomItem::itemImges)
        .field("activeIndex", &RoomItem::activeIndex);
    r.operation("SetAllVariantInActive", &RoomItem::SetAllVariantInActive);
    r.operation("ItemSelected", &RoomItem::ItemSelected);
}

} // namespace game
