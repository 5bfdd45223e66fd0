#pragma once
// ClipRef: an authored reference to a clip of the AudioLibrary, by name. Content files write it as
// the clip's name ("clip": "click"); an empty name means "no clip".

#include <string>

namespace engine {

struct ClipRef {
    std::string name;

    [[nodiscard]] bool empty() const { return name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

}  // namespace engine
