#include "game/GameComponents.h"

#include "engine/core/Reflect.h"
#include "game/levels/scenarios/Scenario1.h"
#include "game/levels/scenarios/Scenario139.h"
#include "game/levels/scenarios/Scenario35.h"
#include "game/levels/scenarios/Scenario45.h"
#include "game/levels/scenarios/Scenario7.h"
#include "game/levels/scenarios/Scenarion54.h"
#include "game/levels/scenarios/Scenario10.h"
#include "game/levels/scenarios/Scenario101.h"
#include "game/levels/scenarios/Scenario12.h"
#include "game/levels/scenarios/Scenario30.h"
#include "game/levels/scenarios/Scenario9.h"
#include "game/levels/scenarios/Scene64.h"
#include "game/levels/scenarios/Scenario5.h"
#include "game/levels/scenarios/Scenario78.h"
#include "game/levels/scenarios/Scenario79.h"
#include "game/levels/scenarios/Scenario88.h"
#include "game/levels/scenarios/Scenario95.h"
#include "game/levels/scenarios/Scenario96.h"

namespace game {

void registerScenarioComponents(engine::ComponentRegistry& registry) {
    // Opening run (order indexes 0 to 5).
    registry.add<Scenario1>("Scenario1");
    registry.add<Scenario139>("Scenario139");
    registry.add<Scenarion54>("Scenarion54");
    registry.add<Scenario45>("Scenario45");
    registry.add<Scenario7>("Scenario7");
    registry.add<Scenario35>("Scenario35");
    // Second run (order indexes 6 to 11).
    registry.add<Scenario9>("Scenario9");
    registry.add<Scenario10>("Scenario10");
    registry.add<Scenario101>("Scenario101");
    registry.add<Scenario30>("Scenario30");
    registry.add<Scenario12>("Scenario12");
    registry.add<Scene64>("Scene64");
    // Closing run (order indexes 42 to 47).
    registry.add<Scenario79>("Scenario79");
    registry.add<Scenario95>("Scenario95");
    registry.add<Scenario96>("Scenario96");
    registry.add<Scenario88>("Scenario88");
    registry.add<Scenario78>("Scenario78");
    registry.add<Scenario5>("Scenario5");
}

}  // namespace game
