/*
 * Fills the component registry with the scenario classes, each under a text name equal to its
 * class name. The function keeps no state: it makes one add call after another on the registry it
 * is given. The calls are grouped by the play order, and the classes outside that order come last.
 * A new scenario needs its include above and one add call in the group where it belongs.
 */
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
#include "game/levels/scenarios/Scenario2.h"
#include "game/levels/scenarios/Scenario3.h"
#include "game/levels/scenarios/Scenario6.h"
#include "game/levels/scenarios/Scenario21.h"
#include "game/levels/scenarios/Scenario29.h"
#include "game/levels/scenarios/Scenario31.h"
#include "game/levels/scenarios/Scenario302.h"
#include "game/levels/scenarios/Scene37.h"
#include "game/levels/scenarios/Scenario102.h"
#include "game/levels/scenarios/Scenario11.h"
#include "game/levels/scenarios/Scenario13.h"
#include "game/levels/scenarios/Scenario34.h"
#include "game/levels/scenarios/Scenario4.h"
#include "game/levels/scenarios/Scenario42.h"
#include "game/levels/scenarios/Scenario15.h"
#include "game/levels/scenarios/Scenario19.h"
#include "game/levels/scenarios/Scenario20.h"
#include "game/levels/scenarios/Scenario24.h"
#include "game/levels/scenarios/Scenario33.h"
#include "game/levels/scenarios/Scenario47.h"
#include "game/levels/scenarios/Scenario17.h"
#include "game/levels/scenarios/Scenario43.h"
#include "game/levels/scenarios/Scenario63.h"
#include "game/levels/scenarios/Scenario8.h"
#include "game/levels/scenarios/Scenarion22.h"
#include "game/levels/scenarios/Script25.h"
#include "game/levels/scenarios/Scenario16.h"
#include "game/levels/scenarios/Scenario32.h"
#include "game/levels/scenarios/Scenario50.h"
#include "game/levels/scenarios/Scenario53.h"
#include "game/levels/scenarios/Scenario57.h"
#include "game/levels/scenarios/Scenario55.h"
#include "game/levels/scenarios/Scenario52.h"
#include "game/levels/scenarios/Scenario5.h"
#include "game/levels/scenarios/Scenario78.h"
#include "game/levels/scenarios/Scenario79.h"
#include "game/levels/scenarios/Scenario88.h"
#include "game/levels/scenarios/Scenario95.h"
#include "game/levels/scenarios/Scenario96.h"
#include "game/levels/scenarios/Scenario77.h"
#include "game/levels/scenarios/Scenario91.h"
#include "game/levels/scenarios/Scenario201.h"
#include "game/levels/scenarios/Scenario90.h"
#include "game/levels/scenarios/Scenario65.h"

namespace game {

// The compiler checks the type in the angle brackets but not the string beside it. Renaming a
// class therefore leaves its registered name as it was until the string is changed too.
void registerScenarioComponents(engine::ComponentRegistry& registry) {
    // Opening run (order indexes 0 to 5).
    registry.add<Scenario1>("Scenario1");
    // The number in a class name is not its order index: Scenario139 stands in the run of indexes
    // 0 to 5.
    registry.add<Scenario139>("Scenario139");
    // Registered with the spelling of the class, Scenarion54. A lookup for "Scenario54" would not
    // match this entry.
    registry.add<Scenarion54>("Scenarion54");
    registry.add<Scenario45>("Scenario45");
    registry.add<Scenario7>("Scenario7");
    registry.add<Scenario35>("Scenario35");
    // Second run (order indexes 6 to 11).
    registry.add<Scenario9>("Scenario9");
    registry.add<Scenario10>("Scenario10");
    // Another high number early in the order: Scenario101 belongs to the run of indexes 6 to 11.
    registry.add<Scenario101>("Scenario101");
    registry.add<Scenario30>("Scenario30");
    registry.add<Scenario12>("Scenario12");
    // The prefix here is Scene, not Scenario, so the registered names cannot be built from a
    // number alone.
    registry.add<Scene64>("Scene64");
    // Third run (order indexes 12 to 17).
    registry.add<Scenario42>("Scenario42");
    // The range in a heading counts order indexes, not lines: this run spans six indexes, 12 to
    // 17, with two classes listed.
    registry.add<Scenario13>("Scenario13");
    // Fourth run (order indexes 18 to 23).
    registry.add<Scenario19>("Scenario19");
    registry.add<Scenario15>("Scenario15");
    registry.add<Scenario20>("Scenario20");
    registry.add<Scenario47>("Scenario47");
    // Fifth run (order indexes 24 to 29).
    registry.add<Script25>("Script25");
    registry.add<Scenario63>("Scenario63");
    // Spelled like Scenarion54, with the extra n in both the type and the string; keep the two
    // alike.
    registry.add<Scenarion22>("Scenarion22");
    // Sixth run (order indexes 30 to 35).
    registry.add<Scenario16>("Scenario16");
    registry.add<Scenario57>("Scenario57");
    registry.add<Scenario32>("Scenario32");
    // Seventh run (order indexes 36 to 41).
    registry.add<Scenario55>("Scenario55");
    registry.add<Scenario52>("Scenario52");
    // Closing run (order indexes 42 to 47).
    registry.add<Scenario79>("Scenario79");
    registry.add<Scenario95>("Scenario95");
    // The last class of the play order. Scenario95 and Scenario96 are separate types with their
    // own fields, so each needs its own entry.
    registry.add<Scenario96>("Scenario96");
    // Outside the play order: no screen of the game loads them.
    registry.add<Scenario2>("Scenario2");
    registry.add<Scenario3>("Scenario3");
    registry.add<Scenario6>("Scenario6");
    registry.add<Scenario21>("Scenario21");
    registry.add<Scenario29>("Scenario29");
    registry.add<Scenario31>("Scenario31");
    // Scenario302 and Scenario30 are different classes, and the latter is registered in the second
    // run.
    registry.add<Scenario302>("Scenario302");
    // Unlike Scene64, this class derives straight from engine::Component and not from
    // ScenarioMain, so code that walks the registered types cannot assume that each is a level.
    registry.add<Scene37>("Scene37");
    registry.add<Scenario34>("Scenario34");
    registry.add<Scenario102>("Scenario102");
    registry.add<Scenario4>("Scenario4");
    registry.add<Scenario11>("Scenario11");
    registry.add<Scenario77>("Scenario77");
    registry.add<Scenario91>("Scenario91");
    registry.add<Scenario201>("Scenario201");
    registry.add<Scenario90>("Scenario90");
    registry.add<Scenario24>("Scenario24");
    registry.add<Scenario33>("Scenario33");
    registry.add<Scenario43>("Scenario43");
    registry.add<Scenario8>("Scenario8");
    registry.add<Scenario17>("Scenario17");
    registry.add<Scenario53>("Scenario53");
    registry.add<Scenario65>("Scenario65");
    registry.add<Scenario50>("Scenario50");
    registry.add<Scenario88>("Scenario88");
    registry.add<Scenario78>("Scenario78");
    // Scenario5 closes the group outside the play order. Moving a class into the order means
    // moving its line to another group, not adding a second one.
    registry.add<Scenario5>("Scenario5");
}

}  // namespace game
