#include "game/room/RoomItemSingle.h"

#include "game/levels/framework/FrameworkTouch.h"
#include "game/room/RoomItem.h"

namespace game {

void RoomItemSingle::update() {
    (void)tappedThisFrame(*this); // a tap on a marker has no effect
}

void RoomItemSingle::reflect(engine::Reflect<RoomItemSingle>& r) {
    r.field("parentItem", &RoomItemSingle::parentItem).field("index", &RoomItemSingle::index);
}

} // namespace game
