#pragma once
// Reads the plain field kinds (numbers, texts, vectors, colours, lists, maps) from JSON, strictly:
// an int field refuses 1.5, a text field refuses 3, a vector needs 2 or 3 numbers.

#include "engine/core/Reflect.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

// Reads [x, y] or [x, y, z] (z defaults to 0).
[[nodiscard]] bool readVec3(const nlohmann::json& value, Vec3& out, std::string& error);
// Reads "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
[[nodiscard]] bool readColor(const nlohmann::json& value, Color& out, std::string& error);
// Reads a value of a plain kind into the member it points at.
[[nodiscard]] bool readPlainField(FieldKind kind, const nlohmann::json& value, void* member, std::string& error);

}  // namespace engine
