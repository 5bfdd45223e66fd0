#pragma once
// RoomManager: the decorated room. On its first frame it puts every item in the variant stored for
// it (key "RoomItem" + the item's position in `items`; 0 or less: none, the item keeps its authored
// look). The chooser's selections land on the item of that name; an applied one is stored under
// that item's key, so the room looks the same after a restart.
//
// Item names must be distinct: a second item of one name is logged and ends the load there.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class ItemBrowser;
class RoomItem;

class RoomManager : public engine::Component {
public:
    engine::Ref<ItemBrowser> itemBrowser;
    std::vector<engine::Ref<RoomItem>> items;                 // an item's position is its storage number
    std::map<std::string, engine::Ref<RoomItem>> allRoomItem; // every item by its object name

    void start() override;

    // Reads the stored variant of every item and shows it.
    void LoadRoomItems();
    // Opens the chooser for an item.
    void ShowItemBrowser(const std::string& itemName, int activeIndex);
    // Shows `variant` on the item named `itemName` (an unknown name changes nothing).
    void ItemSelected(const std::string& itemName, int variant);
    // Stores `variant` as the chosen look of the item named `itemName`.
    void KeepItemVariant(const std::string& itemName, int variant);

    // The key of the item at position `index` of `items`: "RoomItem0", "RoomItem1", ...
    [[nodiscard]] static std::string itemKey(size_t index);

    static void reflect(engine::Reflect<RoomManager>& r);

private:
    [[nodiscard]] RoomItem* itemNamed(const std::string& itemName) const;
};

} // namespace game
