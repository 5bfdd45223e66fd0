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
#include "game/levels/scenarios/Scenario55.h"
#include "game/levels/scenarios/Scenario52.h"
#include "game/levels/scenarios/Scenario77.h"
#include "game/levels/scenarios/Scenario91.h"
#include "game/levels/scenarios/Scenario201.h"
#include "game/levels/scenarios/Scenario90.h"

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
    // Seventh run (order indexes 36 to 41).
    registry.add<Scenario55>("Scenario55");
    registry.add<Scenario52>("Scenario52");
    registry.add<Scenario77>("Scenario77");
    registry.add<Scenario91>("Scenario91");
    registry.add<Scenario201>("Scenario201");
    registry.add<Scenario90>("Scenario90");
}

}  // namespace game
