#pragma once
// The command line of the tibble binary.
//
//   tibble                                   play in a window
//   tibble --headless --frames N --script FILE --data-dir DIR --seed S --log FILE
//   tibble --screenshot FILE [--scenario N] [--frames N] [--language NAME]
//   tibble --scenario N                      QA start: scenario N on a throw-away store
//   tibble --check-content                   load every template and the scene, exit 1 on an error
//   tibble --scenario N --watch              reload the level when its template file changes
//   tibble --contact-sheet FILE              every level at its start in one PNG grid
// --debug-draw shows what the touch sees (colliders, names, drag bounds, the rules' lines); F1 in the window.
// Other options: --window WxH, --setting NAME=VALUE (repeatable), --content DIR, --scene FILE, --help.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool checkContent = false;
    bool help = false;
    bool debugDraw = false;
    bool watch = false;
    std::optional<std::string> contactSheet;
    std::optional<int> frames;
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::optional<unsigned long long> seed;
    std::optional<std::string> logFile;
    std::optional<std::string> screenshot;
    std::optional<int> scenario;
    std::optional<std::string> language;
    std::optional<std::string> contentDir;
    std::optional<std::string> sceneFile;  // a scene other than scenes/main.json (the gallery, the showcase)
    int windowWidth = 1280;
    int windowHeight = 720;
    std::vector<std::string> settings;  // NAME=VALUE overrides
};

// Reads argv; on a mistake returns false with a message naming the option.
[[nodiscard]] bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

// The usage text printed by --help and after a mistake.
[[nodiscard]] const char* usageText();
