#pragma once
// RoomItem: one furnishing of the room, drawn in one of several variants. The image at position i
// of `itemImges` shows variant i + 1; exactly one is lit, or none (before any variant was set, or
// for a variant outside the images). A tap on the item opens the room's chooser for it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class RoomManager;

class RoomItem : public engine::Component {
public:
    engine::Ref<RoomManager> roomManager;
    std::vector<engine::Ref<engine::SceneObject>> itemImges; // variant i + 1 at position i
    int activeIndex = -1;                                    // the variant shown; -1 before any

    void update() override;

    // Every variant image dark.
    void SetAllVariantInActive();
    // Lights the image of `variant` (1-based) and darkens the others; 0, below 0 or past the images
    // leaves every image dark. Remembers `variant` in activeIndex either way.
    void SetActiveVariant(int variant);
    // Logs the choice and opens the chooser for this item at its current variant.
    void ItemSelected();

    static void reflect(engine::Reflect<RoomItem>& r);
};

} // namespace game
