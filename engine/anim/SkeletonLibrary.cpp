/*
 * Maps content paths to shared skeletons, loading each path on its first request and answering
 * later ones from the cache, so callers asking for the same path hold the same object.
 */
#include "engine/anim/SkeletonLibrary.h"

#include "engine/anim/SkeletonLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace engine {

SkeletonLibrary::SkeletonLibrary(std::string contentRoot) : root_(std::move(contentRoot)) {}

std::shared_ptr<const SkeletonData> SkeletonLibrary::get(const std::string& contentPath) {
    if (auto it = cache_.find(contentPath); it != cache_.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    if (!isSafeContentPath(contentPath)) {
        log("ANIM: refused skeleton path '", contentPath, "'");
        auto empty = std::make_shared<SkeletonData>();
        empty->source = contentPath;
        data = std::move(empty);
    } else {
        data = loadSkeletonFile((std::filesystem::path(root_) / contentPath).string(), contentPath).data;
    }
    // Refused and failed paths are stored too, so they are not tried or logged again.
    cache_.emplace(contentPath, data);
    return data;
}

}  // namespace engine
