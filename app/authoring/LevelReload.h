#pragma once
// Live reload of the running level (`tibble --scenario N --watch`): when the level's template file
// changes on disk, the level is built again from it and takes the old one's place, the camera kept
// where it was. The log says what changed ("RELOAD: ..."). A file that does not read, parse or load
// leaves the last good level running, logs the loader's error and shows it on screen until a good
// version arrives.

#include "engine/content/FileWatch.h"
#include "engine/debug/NoticeBanner.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The file to watch for a template: in a build tree the content folder the binary reads is a copy
// made by the build, so the matching file of the source tree's content/ is watched (the build
// records where it is); anywhere else the file in the content folder itself.
[[nodiscard]] std::filesystem::path templateSourceFile(const std::string& contentDir,
                                                       const std::string& resourcePath);

class LevelReload {
public:
    // Watches `file` for the template `resourcePath` ("Scenarios/Scenario9") of the level the game
    // manager is running; the present file counts as seen.
    LevelReload(engine::Engine& engine, std::string resourcePath, std::filesystem::path file);
    ~LevelReload();
    LevelReload(const LevelReload&) = delete;
    LevelReload& operator=(const LevelReload&) = delete;

    // Before each frame: reloads once the file has changed and settled.
    void poll();
    // Reloads now; true when the new version is running.
    bool reload();

    // The error on screen, empty while the last reload went well.
    [[nodiscard]] const std::string& shownError() const { return banner_.message(); }

private:
    bool fail(const std::string& error);

    engine::Engine& engine_;
    std::string resourcePath_;
    engine::FileWatch watch_;
    engine::NoticeBanner banner_;
    nlohmann::json lastGood_; // what runs now, to tell what an edit changed
};

} // namespace app
