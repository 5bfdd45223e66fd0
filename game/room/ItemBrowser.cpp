/*
 * Holds the choice being made for one room item and passes it to the room manager. Opening sets
 * the item and its variant, the numbered buttons replace the variant and preview it, and applying
 * shows and stores it before the popup is reset.
 */
#include "game/room/ItemBrowser.h"

#include "engine/core/SceneObject.h"
#include "game/room/RoomManager.h"

namespace game {

void ItemBrowser::ActivateItemBrowser(const std::string& name, int itemIndex) {
    itemName = name;
    selectedIndex = itemIndex;
    object().setActive(true);
}

void ItemBrowser::trySelection(int variant) {
    // Remembered even without a room manager, because the apply button reads it later: opened at
    // 2, then button 3, applies 3.
    selectedIndex = variant;
    if (RoomManager* room = roomManager.get()) room->ItemSelected(itemName, selectedIndex);
}

void ItemBrowser::OnVariantSelectBtn1() {
    trySelection(1);
}
void ItemBrowser::OnVariantSelectBtn2() {
    trySelection(2);
}
void ItemBrowser::OnVariantSelectBtn3() {
    trySelection(3);
}

void ItemBrowser::OnVariantApplyBtn() {
    if (RoomManager* room = roomManager.get()) {
        room->ItemSelected(itemName, selectedIndex);
        room->KeepItemVariant(itemName, selectedIndex);
    }
    // Reset after both calls above, which still need the name and the variant.
    selectedIndex = 0;
    itemName = kNoItem;
    object().setActive(false);
}

void ItemBrowser::reflect(engine::Reflect<ItemBrowser>& r) {
    r.field("roomManager", &ItemBrowser::roomManager)
        .field("selectedIndex", &ItemBrowser::selectedIndex)
        .field("itemName", &ItemBrowser::itemName);
    r.operation("OnVariantSelectBtn1", &ItemBrowser::OnVariantSelectBtn1);
    r.operation("OnVariantSelectBtn2", &ItemBrowser::OnVariantSelectBtn2);
    r.operation("OnVariantSelectBtn3", &ItemBrowser::OnVariantSelectBtn3);
    r.operation("OnVariantApplyBtn", &ItemBrowser::OnVariantApplyBtn);
}

} // namespace game
