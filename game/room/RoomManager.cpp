/*
 * Links the room's items to the stored variants and to the chooser. Loading builds a map from
 * object name to item, which the later show and store calls depend on. Names find an item, while
 * its position in the list gives the storage key.
 */
#include "game/room/RoomManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Player.h"
#include "game/room/ItemBrowser.h"
#include "game/room/RoomItem.h"

#include <algorithm>

namespace game {

void RoomManager::start() {
    LoadRoomItems();
}

std::string RoomManager::itemKey(size_t index) {
    return "RoomItem" + std::to_string(index);
}

void RoomManager::LoadRoomItems() {
    for (size_t i = 0; i < items.size(); ++i) {
        RoomItem* item = items[i].get();
        if (!item) continue;
        // emplace refuses a name already in the map. Items before the duplicate stay usable; those
        // after it get neither a map entry nor their stored variant.
        if (!allRoomItem.emplace(item->object().name, items[i]).second) {
            engine::log("Room: two items are named ", item->object().name, "; the room stops loading here");
            return;
        }
        const int stored = Player(scene()).getItemState(itemKey(i));
        if (stored >= 1) item->SetActiveVariant(stored);
    }
}

void RoomManager::ShowItemBrowser(const std::string& itemName, int activeIndex) {
    if (ItemBrowser* chooser = itemBrowser.get()) chooser->ActivateItemBrowser(itemName, activeIndex);
}

RoomItem* RoomManager::itemNamed(const std::string& itemName) const {
    auto at = allRoomItem.find(itemName);
    return at == allRoomItem.end() ? nullptr : at->second.get();
}

void RoomManager::ItemSelected(const std::string& itemName, int variant) {
    if (RoomItem* item = itemNamed(itemName)) item->SetActiveVariant(variant);
}

void RoomManager::KeepItemVariant(const std::string& itemName, int variant) {
    RoomItem* item = itemNamed(itemName);
    // An unknown name gives a null item, and the test on item keeps it from matching an empty
    // reference in the list.
    auto at =
        std::find_if(items.begin(), items.end(), [&](const auto& ref) { return item && ref.get() == item; });
    // The third item has offset 2 and key "RoomItem2", so reordering items changes which stored
    // value each one reads.
    if (at != items.end()) Player(scene()).setItemState(itemKey(static_cast<size_t>(at - items.begin())), variant);
}

void RoomManager::reflect(engine::Reflect<RoomManager>& r) {
    r.field("itemBrowser", &RoomManager::itemBrowser).field("items", &RoomManager::items);
    r.operation("LoadRoomItems", &RoomManager::LoadRoomItems);
}

} // namespace game
