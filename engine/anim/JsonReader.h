#pragma once
// Strict reading of JSON values for the skeleton loader: every read names its JSON path, unknown
// fields are errors, and the first problem is kept as "<path>: <problem>". Internal to engine/anim.

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim_detail {

using Json = nlohmann::json;

class JsonReader {
public:
    // Records the first error; always returns false so that callers can `return reader.fail(...)`.
    bool fail(const std::string& path, const std::string& problem);
    [[nodiscard]] const std::string& error() const { return error_; }

    // True when `value` is an object whose fields are all in `allowed`.
    bool object(const Json& value, const std::string& path, std::initializer_list<std::string_view> allowed);
    bool array(const Json& value, const std::string& path);

    // Optional fields keep `out` when absent; required ones fail when absent.
    bool number(const Json& obj, const std::string& path, const char* key, float& out, bool required = false);
    bool integer(const Json& obj, const std::string& path, const char* key, int& out, int min, int max);
    bool text(const Json& obj, const std::string& path, const char* key, std::string& out, bool required = false);
    bool flag(const Json& obj, const std::string& path, const char* key, bool& out);
    // "#rrggbb" or "#rrggbbaa"; `present` tells whether the field was there.
    bool color(const Json& obj, const std::string& path, const char* key, Color& out, bool* present = nullptr);
    // An array of [x, y] pairs with at least `minCount` entries.
    bool points(const Json& obj, const std::string& path, const char* key, std::vector<Vec2>& out, size_t minCount);

private:
    std::string error_;
};

// "<path>/<key>", the JSON pointer of a field.
[[nodiscard]] std::string child(const std::string& path, std::string_view key);
[[nodiscard]] std::string child(const std::string& path, size_t index);

}  // namespace engine::anim_detail
