#pragma once
// The touches of a new player who plays the whole game: the title's play button, then every level of
// the play order solved by its own scripted solution (tests/levels/solutions/ScenarioN.txt), each
// passed screen left through the next button, the rating dialog answered "Not now" when the fifth
// level offers it and every interstitial advert watched and closed where the schedule shows one.
// The last next button, with every level passed, leads to the level list.
//
// A level that starts at random names on its solution's first line the seed it was solved for; the
// script seeds the generator with it just before the touch that makes the level, so that the level
// starts in the state its solution expects, whatever the game drew before.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

struct NewPlayerPlan {
    std::vector<int> playOrder;      // the scenario numbers, in the order they are met
    std::filesystem::path solutions; // the folder of ScenarioN.txt
    std::optional<size_t> levels;    // only the first levels (all when empty)
};

// The script. It stops before the first level without a solution, whose file it names in `missing`.
[[nodiscard]] std::string newPlayerScript(const NewPlayerPlan& plan, std::string& missing);

} // namespace tools
