#pragma once
// Scenario 32, "Find the sausage.": a living room full of things; the sausage peeks out from a hiding
// place. A touch on its touch area, "sousage", solves the level; every other touch does nothing.

#include "game/levels/framework/ScenarioMain.h"

#include <string>

namespace game {

class Scenario32 : public ScenarioMain {
public:
    static constexpr const char* kSausageName = "sousage";

    void OnTargetHit(const std::string& hitInfoName) override;

    static void reflect(engine::Reflect<Scenario32>& r);
};

} // namespace game
