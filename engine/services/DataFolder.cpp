/*
 * Settles on one folder for the player's data and makes sure it exists on disk. An override
 * replaces the default lookup, so when it cannot be created the result is nullopt, not the default
 * folder.
 */
#include "engine/services/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// $HOME, or the home folder of the user database when HOME is unset.
std::optional<std::filesystem::path> homeFolder() {
    // An empty HOME counts as unset; the data path would otherwise be relative to the working
    // directory.
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; then only the null `found` tells.
    // pw_dir points into `buffer`, so the path is built while the buffer lives.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

std::optional<std::filesystem::path> defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "tibble";
        log("STORE: ignoring XDG_DATA_HOME='", xdg, "': it is not an absolute path");
    }
    if (auto home = homeFolder()) return *home / ".local" / "share" / "tibble";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path>
resolveDataFolder(const std::optional<std::filesystem::path>& overridePath) {
    std::optional<std::filesystem::path> folder = overridePath ? overridePath : defaultFolder();
    if (!folder) {
        log("STORE: no data folder: neither XDG_DATA_HOME nor a home folder is known");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // A create_directories error ends the test here and keeps its message; is_directory leaves
    // `error` clear when it finds a plain file.
    if (error || !std::filesystem::is_directory(*folder, error)) {
        log("STORE: cannot create the data folder ", folder->string(), ": ",
            error ? error.message() : "a file of that name is in the way");
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
