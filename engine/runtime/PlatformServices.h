#pragma once
// The save and the network of this build's target, defined once per target like Backend.h's
// platforms: on the desktop SQLite in the data folder and libcurl (DesktopServices.cpp), in a
// browser build the page's storage and its requests (engine/platform/web/).

#include "engine/services/HttpClient.h"
#include "engine/services/KeyValueStore.h"

#include <filesystem>
#include <memory>

namespace engine {

class MainThreadQueue;

// The player's save for a run that keeps its data in `dataFolder`; never null (a store that cannot
// be kept logs why and keeps the data in memory).
[[nodiscard]] std::unique_ptr<KeyValueStore> openPlatformStore(const std::filesystem::path& dataFolder);
// The real network; callbacks run on `mainThread`.
[[nodiscard]] std::unique_ptr<HttpClient> openPlatformHttp(MainThreadQueue& mainThread,
                                                           const HttpOptions& options);

} // namespace engine
