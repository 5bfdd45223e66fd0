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
#include "game/levels/scenarios/Scenario17.h"
#include "game/levels/scenarios/Scenario43.h"
#include "game/levels/scenarios/Scenario63.h"
#include "game/levels/scenarios/Scenario8.h"
#include "game/levels/scenarios/Scenarion22.h"
#include "game/levels/scenarios/Script25.h"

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
    // Fifth run (order indexes 24 to 29).
    registry.add<Script25>("Script25");
    registry.add<Scenario63>("Scenario63");
    registry.add<Scenarion22>("Scenarion22");
    registry.add<Scenario43>("Scenario43");
    registry.add<Scenario8>("Scenario8");
    registry.add<Scenario17>("Scenario17");
}

}  // namespace game
