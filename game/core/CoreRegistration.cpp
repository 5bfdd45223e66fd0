/*
 * Enters ten core components in the caller's registry, from the game manager and scenario list to
 * the shop and daily bonus, each under a string equal to its class name.
 */
#include "engine/core/Reflect.h"
#include "game/GameComponents.h"
#include "game/core/DailyBonus.h"
#include "game/core/ExtraTipPressed.h"
#include "game/core/GameManager.h"
#include "game/core/GameShopScript.h"
#include "game/core/PrizeProgress.h"
#include "game/core/ProgressBar.h"
#include "game/core/ScenarioBtnClicked.h"
#include "game/core/TipMarkAnimation.h"
#include "game/core/UIQMarkAnimation.h"
#include "game/core/UIScenariosList.h"

namespace game {

// A component joining this group needs its header included above, since add takes the type itself,
// and a line here. The string is separate from the type, so renaming the class does not change it.
void registerCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<UIScenariosList>("UIScenariosList");
    registry.add<ScenarioBtnClicked>("ScenarioBtnClicked");
    registry.add<UIQMarkAnimation>("UIQMarkAnimation");
    registry.add<ProgressBar>("ProgressBar");
    registry.add<PrizeProgress>("PrizeProgress");
    registry.add<TipMarkAnimation>("TipMarkAnimation");
    registry.add<ExtraTipPressed>("ExtraTipPressed");
    registry.add<GameShopScript>("GameShopScript");
    registry.add<DailyBonus>("DailyBonus");
}

}  // namespace game
