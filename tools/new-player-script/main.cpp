// tibble_new_player_script --solutions DIR --out FILE [--levels N]: writes the new player's script
// (see NewPlayerScript.h) for the game's play order, or for its first N levels.

#include "game/core/Catalogue.h"
#include "tools/new-player-script/NewPlayerScript.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// Collects the flags into a plan, lets newPlayerScript build the whole text in memory and opens
// the output only afterwards, so a usage error (exit code 2) leaves an existing file as it was.
int main(int argc, char** argv) {
    tools::NewPlayerPlan plan{game::defaultPlayOrder(), {}, std::nullopt};
    std::string out;
    // Flags and values go in pairs; the i + 1 bound guarantees that argv[i + 1] exists for the
    // flag at i.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--solutions")
            plan.solutions = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--levels")
            plan.levels = std::strtoul(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "tibble_new_player_script: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (plan.solutions.empty() || out.empty()) {
        std::fprintf(stderr, "usage: tibble_new_player_script --solutions DIR --out FILE [--levels N]\n");
        return 2;
    }
    std::string missing;
    const std::string script = tools::newPlayerScript(plan, missing);
    // A gap in the solutions is no failure: the levels before it are still written.
    if (!missing.empty())
        std::fprintf(stderr, "tibble_new_player_script: stops before %s\n", missing.c_str());
    // A failed open sets the stream's failbit, which good() below turns into exit code 1.
    std::ofstream file(out);
    file << script;
    return file.good() ? 0 : 1;
}
