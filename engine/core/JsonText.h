#pragma once
// Reading JSON text that comes from outside the program: content files, the settings file,
// language files, test fixtures. Nothing here throws. A fault of any kind, a syntax error as much
// as a number beyond the range of a double ("1e400"), comes back as a message that names the JSON
// path of the value at fault and the parser's account of it, for the caller to prefix with the
// file's name. Comments are allowed.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The parsed document, or nullopt with `error` set to "<JSON path>: <what is wrong>".
[[nodiscard]] std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);

// A JSON number as a finite float: nullopt for anything else, a number beyond a float's range
// included (converting it would be undefined).
[[nodiscard]] std::optional<float> jsonFloat(const nlohmann::json& value);
// A JSON whole number that fits an int; nullopt otherwise.
[[nodiscard]] std::optional<int> jsonInt(const nlohmann::json& value);

} // namespace engine
