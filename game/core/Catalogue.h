#pragma once
// The level catalogue: the play order (the scenario numbers in the order the player meets them) and
// the one-line goal of each scenario, keyed by scenario number. The goal's English sentence is also
// its translation term. These are the built-in values of UIScenariosList::scenario and
// GameManager::dictCaseTxt; authored content may override them.

#include <map>
#include <string>
#include <vector>

namespace game {

// The 48 scenario numbers of the play order.
[[nodiscard]] const std::vector<int>& defaultPlayOrder();
// The goal texts: one per scenario number of the play order, and one for scenario 29.
[[nodiscard]] const std::map<int, std::string>& defaultGoalTexts();
// The scenario number at an order index of a play order; -1 outside it.
[[nodiscard]] int scenarioAt(const std::vector<int>& playOrder, int orderIndex);
// The resource path of a scenario's template: "Scenarios/Scenario" followed by the number.
[[nodiscard]] std::string scenarioTemplatePath(int scenarioNumber);

}  // namespace game
