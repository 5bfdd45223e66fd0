#pragma once
// Scenario 21 (outside the play order): a level with no rules of its own. It has the base's
// behaviour only (touch dispatch, hint, tap sound) and never completes.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario21 : public ScenarioMain {
public:
    static void reflect(engine::Reflect<Scenario21>& r);
};

} // namespace game
