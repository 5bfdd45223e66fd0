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
#include "game/levels/scenarios/Scenario16.h"
#include "game/levels/scenarios/Scenario32.h"
#include "game/levels/scenarios/Scenario50.h"
#include "game/levels/scenarios/Scenario53.h"
#include "game/levels/scenarios/Scenario57.h"
#include "game/levels/scenarios/Scenario65.h"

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
    // Sixth run (order indexes 30 to 35).
    registry.add<Scenario16>("Scenario16");
    registry.add<Scenario57>("Scenario57");
    registry.add<Scenario32>("Scenario32");
    registry.add<Scenario53>("Scenario53");
    registry.add<Scenario65>("Scenario65");
    registry.add<Scenario50>("Scenario50");
}

}  // namespace game
