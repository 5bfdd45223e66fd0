/*
 * Turns the arguments into a CommandLine and hands it to runGame, whose result becomes the exit
 * status; a parse failure prints the usage and exits with 2.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(args, commandLine, error)) {
        std::fprintf(stderr, "tibble: %s\n\n%s", error.c_str(), usageText());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    return runGame(commandLine);
}
