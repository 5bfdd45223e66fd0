/*
 * Registers the four room components under their class names; the strings are separate from the
 * types, so a renamed class needs both changed.
 */
#include "engine/core/Reflect.h"
#include "game/GameComponents.h"
#include "game/room/ItemBrowser.h"
#include "game/room/RoomItem.h"
#include "game/room/RoomItemSingle.h"
#include "game/room/RoomManager.h"

namespace game {

void registerRoomComponents(engine::ComponentRegistry& registry) {
    registry.add<RoomManager>("RoomManager");
    registry.add<RoomItem>("RoomItem");
    registry.add<RoomItemSingle>("RoomItemSingle");
    registry.add<ItemBrowser>("ItemBrowser");
}

} // namespace game
