#pragma once
// Reads authored clip fields for the content loader:
//   loader.addConverter<ClipRef>([&](const nlohmann::json& v, ClipRef& c) { return readClipRef(v, c, &lib); });
// A clip field is written as the clip's name ("clickSound": "click"), or null / "" for none.

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipRef.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

// Fills `out` from `value`; returns an error text (empty on success). With a library, a name the
// library does not hold is an error, so a typing slip in content is caught at load time.
[[nodiscard]] std::string readClipRef(const nlohmann::json& value, ClipRef& out, const AudioLibrary* library = nullptr);

}  // namespace engine
