#include "game/GameComponents.h"

#include "engine/core/Reflect.h"
#include "game/levels/scenarios/Scenario1.h"
#include "game/levels/scenarios/Scenario139.h"
#include "game/levels/scenarios/Scenario35.h"
#include "game/levels/scenarios/Scenario45.h"
#include "game/levels/scenarios/Scenario7.h"
#include "game/levels/scenarios/Scenarion54.h"

namespace game {

void registerScenarioComponents(engine::ComponentRegistry& registry) {
    // Opening run (order indexes 0 to 5).
    registry.add<Scenario1>("Scenario1");
    registry.add<Scenario139>("Scenario139");
    registry.add<Scenarion54>("Scenarion54");
    registry.add<Scenario45>("Scenario45");
    registry.add<Scenario7>("Scenario7");
    registry.add<Scenario35>("Scenario35");
}

}  // namespace game
