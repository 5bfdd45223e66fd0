#pragma once
// SkeletonLibrary: skeleton files by content path ("art/cat.json"), each loaded once and shared by
// every SkeletonAnimation that shows it. One scene system (scene.setSystem(&skeletons)); components
// reach it with scene().system<SkeletonLibrary>().

#include "engine/anim/SkeletonData.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class SkeletonLibrary {
public:
    // Files are read from below `contentRoot` (the build's content folder).
    explicit SkeletonLibrary(std::string contentRoot);

    // The skeleton of a content file, loaded on first use. A path that leaves the content folder,
    // a missing or a malformed file logs "ANIM: ..." once and gives an empty skeleton.
    [[nodiscard]] std::shared_ptr<const SkeletonData> get(const std::string& contentPath);

    [[nodiscard]] const std::string& contentRoot() const { return root_; }

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache_;
};

}  // namespace engine
