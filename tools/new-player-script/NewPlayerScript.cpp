#include "tools/new-player-script/NewPlayerScript.h"

#include "engine/runtime/Script.h"

#include <fstream>
#include <sstream>

namespace tools {

namespace {

// The passed screen comes 1.35 s after a level's solution; its next button appears with it.
constexpr const char* kAfterSolution = "wait-seconds 2.5\n";
// The first pass at level number 5 (order index 4) offers the rating dialog once the first title
// has been celebrated (the bar filled, the prize shown off: about 5 s); its "Not now" button.
constexpr size_t kRatingOrderIndex = 4;
constexpr const char* kNotNow = "wait-seconds 5\ntap -2 -2.5\nwait 10\n";
// Next at these progress indexes shows an interstitial over the level it loads: watched to its close
// button (5 s of countdown), then closed.
bool showsInterstitial(size_t progress) {
    return progress >= 7 && progress <= 43 && (progress - 7) % 4 == 0;
}
constexpr const char* kCloseInterstitial = "wait-seconds 5.5\ntap 7.7 4.52\nwait 10\n";

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The touch that makes the next level, preceded by the seed its solution was written for.
std::string levelMakingTouch(const std::string& touch, const std::string& solution) {
    const std::optional<uint64_t> seed = engine::scriptSeed(solution);
    return (seed ? "seed " + std::to_string(*seed) + "\n" : std::string()) + touch + "\nwait 30\n";
}

} // namespace

std::string newPlayerScript(const NewPlayerPlan& plan, std::string& missing) {
    const size_t wanted = std::min(plan.levels.value_or(plan.playOrder.size()), plan.playOrder.size());
    std::vector<std::string> solutions;
    for (size_t i = 0; i < wanted; ++i) {
        const std::filesystem::path file =
            plan.solutions / ("Scenario" + std::to_string(plan.playOrder[i]) + ".txt");
        std::optional<std::string> text = readFile(file);
        if (!text) {
            missing = file.string();
            break;
        }
        solutions.push_back(std::move(*text));
    }
    const size_t levels = solutions.size();

    std::string script =
        "# A new player on a fresh save: the title screen, play, every level of the play order solved by\n"
        "# its own solution and left through the next button, the rating dialog and the interstitials\n"
        "# closed by touch as they come; the last next button leads to the level list.\n"
        "# Made by tools/new-player-script from tests/levels/solutions; do not edit.\n"
        "wait 20\n";
    for (size_t i = 0; i < levels; ++i) {
        const std::string& solution = solutions[i];
        script += i == 0 ? levelMakingTouch("tap-bound OnpLayClicked", solution) : std::string();
        if (i > 0 && showsInterstitial(i)) script += kCloseInterstitial;
        script +=
            "# --- level " + std::to_string(i + 1) + ": Scenario" + std::to_string(plan.playOrder[i]) + "\n";
        script += solution;
        if (!solution.empty() && solution.back() != '\n') script += "\n";
        script += kAfterSolution;
        if (i == kRatingOrderIndex) script += kNotNow;
        const bool last = i + 1 == plan.playOrder.size();
        if (last) {
            script += "tap-bound GoToNextScenario\nwait 30\n"; // every level passed: the level list
        } else if (i + 1 < levels) {
            script += levelMakingTouch("tap-bound GoToNextScenario", solutions[i + 1]);
        }
    }
    if (!missing.empty()) script += "# stops here: no solution " + missing + " yet\n";
    return script;
}

} // namespace tools
