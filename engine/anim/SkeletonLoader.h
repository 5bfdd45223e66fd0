#pragma once
// Loads skeleton files (docs/skeleton-format.md). Loading is strict: malformed JSON, an unknown
// field, a wrong type or a name that refers to no bone, slot or attachment logs one line
// "ANIM: <file>: <json path>: <problem>" and yields a safe, empty skeleton that draws nothing.

#include "engine/anim/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;  // never null; empty when loading failed
    bool ok = false;
};

// Reads a skeleton from JSON text; `source` names it in log lines (e.g. "art/cat.json").
[[nodiscard]] SkeletonLoadResult parseSkeleton(std::string_view text, const std::string& source);
// Reads a skeleton file from disk; `source` names it in log lines (the path when empty).
[[nodiscard]] SkeletonLoadResult loadSkeletonFile(const std::string& path, const std::string& source = {});

}  // namespace engine
