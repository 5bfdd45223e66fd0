/*
 * Turns a JSON value into a clip reference, reporting problems as returned text.
 */
#include "engine/audio/ClipRefReader.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string readClipRef(const nlohmann::json& value, ClipRef& out, const AudioLibrary* library) {
    if (value.is_null()) {
        out = {};
        return {};
    }
    if (!value.is_string()) return "a clip is written as its name (a text) or null";
    std::string name = value.get<std::string>();
    // Checked before `out` is written, so a failed read leaves its old value.
    if (library && !name.empty() && !library->contains(name)) return "no clip named \"" + name + "\"";
    out.name = std::move(name);
    return {};
}

}  // namespace engine
