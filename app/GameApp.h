#pragma once
// One run of the game as the command line asks for it: in a window, headless with a script, a
// screenshot, or a content check. Returns the process exit code.

#include "app/CommandLine.h"

[[nodiscard]] int runGame(const CommandLine& commandLine);
