#pragma once
// ItemBrowser: the room's chooser popup. A tapped item opens it; its three buttons try variants 1 to
// 3 on that item at once, and its apply button keeps the chosen variant (stored for the next visit)
// and closes the popup. Its buttons are bound to these operations in the room's scene.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

class RoomManager;

class ItemBrowser : public engine::Component {
public:
    static constexpr const char* kNoItem = "noitem";

    engine::Ref<RoomManager> roomManager;
    int selectedIndex = 0;          // the variant chosen in the popup
    std::string itemName = kNoItem; // the item being decorated

    // Opens the popup for the item `name`, currently at variant `itemIndex`.
    void ActivateItemBrowser(const std::string& name, int itemIndex);
    // Try variant 1, 2 or 3 on the item at once.
    void OnVariantSelectBtn1();
    void OnVariantSelectBtn2();
    void OnVariantSelectBtn3();
    // Applies and keeps the chosen variant, forgets the item and closes the popup.
    void OnVariantApplyBtn();

    static void reflect(engine::Reflect<ItemBrowser>& r);

private:
    void trySelection(int variant);
};

} // namespace game
