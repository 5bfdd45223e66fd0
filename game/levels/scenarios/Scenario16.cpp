/*
 * Counts stones and tweens the milk to a height worked out from the total, so each move aims at an
 * absolute position instead of adding a step.
 */
#include "game/levels/scenarios/Scenario16.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace game {

void Scenario16::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached Scenario16");
    ++stoneCount;
    if (stoneCount > kStonesToFill - 1) CaseCompleted();
    UpdateMilk();
}

float Scenario16::milkHeight(int stones) {
    if (stones <= 0) return minValue;
    if (stones > kStonesToFill - 1) return maxValue;
    // `difValue` is negative, so subtracting raises the milk: three stones give -1.85 + 3 x 1.67 /
    // 7, about -1.13.
    return minValue - static_cast<float>(stones) * difValue / static_cast<float>(kStonesToFill);
}

void Scenario16::UpdateMilk() {
    engine::TweenManager::of(*this).localMoveY(milkObg, milkHeight(stoneCount), kRiseSeconds);
}

void Scenario16::reflect(engine::Reflect<Scenario16>& r) {
    r.base<ScenarioMain>();
    r.field("milkObg", &Scenario16::milkObg).field("stoneCount", &Scenario16::stoneCount);
    r.operation("UpdateMilk", &Scenario16::UpdateMilk);
}

} // namespace game
