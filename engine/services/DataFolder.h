#pragma once
// Where the player's data lives on this device: the store file and the analytics log.
//
// The folder is the override when one is given (the command line's --data-dir), otherwise
// $XDG_DATA_HOME/tibble when XDG_DATA_HOME is an absolute path, otherwise ~/.local/share/tibble.

#include <filesystem>
#include <optional>

namespace engine {

// The data folder for this run, created (with its parents) when missing. nullopt when no folder
// can be found or created; the reason is logged ("STORE: ...").
[[nodiscard]] std::optional<std::filesystem::path>
resolveDataFolder(const std::optional<std::filesystem::path>& overridePath = std::nullopt);

}  // namespace engine
