/*
 * Turns a tap into a hidden object and a report to the level, with ResetObject as the way back.
 */
#include "game/levels/framework/TapItem.h"

#include "engine/core/SceneObject.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

void TapItem::update() {
    if (tappedThisFrame(*this)) OnTargetTap();
}

void TapItem::OnTargetTap() {
    // Hidden before the report, so a level that calls ResetObject from within TargetReached leaves
    // the item visible.
    object().setActive(false);
    if (ScenarioMain* level = activeScenario.get()) level->TargetReached(index);
}

void TapItem::ResetObject() { object().setActive(true); }

void TapItem::reflect(engine::Reflect<TapItem>& r) {
    r.field("activeScenario", &TapItem::activeScenario).field("index", &TapItem::index);
    r.operation("OnTargetTap", &TapItem::OnTargetTap).operation("ResetObject", &TapItem::ResetObject);
}

}  // namespace game
