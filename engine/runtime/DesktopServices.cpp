/*
 * Supplies the desktop's save and network: the save opens as a file inside the data folder, and
 * requests go through a CurlHttpClient built on the main-thread queue.
 */
#include "engine/runtime/PlatformServices.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/SqliteStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> openPlatformStore(const std::filesystem::path& dataFolder) {
    return openStoreFile(dataFolder / storeFileName);
}

std::unique_ptr<HttpClient> openPlatformHttp(MainThreadQueue& mainThread, const HttpOptions& options) {
    return std::make_unique<CurlHttpClient>(mainThread, options);
}

} // namespace engine
