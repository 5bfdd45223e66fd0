#pragma once
// Scenario 302 (outside the play order): one target to reach. The report with index 0 solves the
// level; any other index does nothing.

#include "game/levels/framework/ScenarioMain.h"

namespace game {

class Scenario302 : public ScenarioMain {
public:
    void TargetReached(int indexTag) override;

    static void reflect(engine::Reflect<Scenario302>& r);
};

} // namespace game
