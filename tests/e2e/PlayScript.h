#pragma once
// Builds the touch script of a new player: the title screen's play button, then each level's own
// solution (tests/levels/solutions/ScenarioN.txt) followed by the passed screen's next button.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// The first levels of the play order whose solutions are fixed touches (the fourth, a picture
// puzzle, starts at random turns).
inline const std::vector<int>& firstLevels() {
    static const std::vector<int> order{1, 139, 54};
    return order;
}

inline std::string solutionOf(int scenario) {
    std::ifstream in(std::string(TIBBLE_SOURCE_DIR) + "/tests/levels/solutions/Scenario" + std::to_string(scenario) +
                     ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Title, play, then `levels` levels in order, each ended on the passed screen by its solution and
// left through the next button.
inline std::string newPlayerScript(size_t levels) {
    std::string script = "# a new player: title screen, play, then the levels in order\nwait 20\ntap-bound OnpLayClicked\n";
    for (size_t i = 0; i < levels && i < firstLevels().size(); ++i) {
        int n = firstLevels()[i];
        script += "wait 30\n# --- Scenario" + std::to_string(n) + "\n" + solutionOf(n) + "\n";
        // The passed screen comes 1.35 s after the solution; the next button appears with it.
        script += "wait-seconds 2.5\ntap-bound GoToNextScenario\n";
    }
    return script + "wait 30\n";
}

}  // namespace e2e
