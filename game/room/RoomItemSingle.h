#pragma once
// RoomItemSingle: a marker on one variant image of a room item. It recognises a tap on its own
// object like every touch component and, by design, does nothing with it: the item's own collider
// opens the chooser.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RoomItem;

class RoomItemSingle : public engine::Component {
public:
    engine::Ref<RoomItem> parentItem;
    int index = 0;

    void update() override;

    static void reflect(engine::Reflect<RoomItemSingle>& r);
};

} // namespace game
