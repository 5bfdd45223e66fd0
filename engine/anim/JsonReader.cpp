/*
 * Checks and converts single JSON values for the skeleton loader. Each read looks up one key,
 * tests its type and range, and on trouble goes through fail(), which stores the message and
 * returns false, so callers can chain reads with && or || and stop at the first problem. The error
 * is never cleared here, so a reader that has failed once keeps that first message.
 */
#include "engine/anim/JsonReader.h"

#include "engine/core/JsonText.h"

#include <algorithm>

namespace engine::anim_detail {

std::string child(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
std::string child(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

// Later problems are dropped, since they may only follow from the first. The root has an empty
// path and is shown as "/".
bool JsonReader::fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = (path.empty() ? std::string("/") : path) + ": " + problem;
    return false;
}

// Checks names only: a listed field may be absent, and its value is left to the typed reads.
bool JsonReader::object(const Json& value, const std::string& path, std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) return fail(path, "expected an object");
    for (const auto& [key, unused] : value.items()) {
        (void)unused;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            return fail(child(path, key), "unknown field \"" + key + "\"");
        }
    }
    return true;
}

bool JsonReader::array(const Json& value, const std::string& path) {
    return value.is_array() || fail(path, "expected an array");
}

// The output is written only after the last check, so a failed or skipped read leaves the caller's
// default in place.
bool JsonReader::number(const Json& obj, const std::string& path, const char* key, float& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return !required || fail(child(path, key), "missing");
    if (!it->is_number()) return fail(child(path, key), "expected a number");
    const std::optional<float> number = jsonFloat(*it);
    if (!number) return fail(child(path, key), "a number beyond the range of a float");
    out = *number;
    return true;
}

// An absent field passes without a range check on the caller's default. A number written as 2.0 is
// refused, as it is stored as floating point.
bool JsonReader::integer(const Json& obj, const std::string& path, const char* key, int& out, int min, int max) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number_integer()) return fail(child(path, key), "expected a whole number");
    // Compared at full width before narrowing, so 4294967297 is reported as out of range rather
    // than becoming 1.
    long long v = it->get<long long>();
    if (v < min || v > max) {
        return fail(child(path, key), "expected " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = static_cast<int>(v);
    return true;
}

bool JsonReader::text(const Json& obj, const std::string& path, const char* key, std::string& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return !required || fail(child(path, key), "missing");
    if (!it->is_string()) return fail(child(path, key), "expected a text");
    out = it->get<std::string>();
    // Only required texts must have content; an optional one may be given as "".
    if (required && out.empty()) return fail(child(path, key), "must not be empty");
    return true;
}

bool JsonReader::flag(const Json& obj, const std::string& path, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return fail(child(path, key), "expected true or false");
    out = it->get<bool>();
    return true;
}

bool JsonReader::color(const Json& obj, const std::string& path, const char* key, Color& out, bool* present) {
    auto it = obj.find(key);
    // Set before the value is parsed, so it is true for a malformed colour as well; the return
    // value tells the two apart.
    if (present) *present = it != obj.end();
    if (it == obj.end()) return true;
    if (!it->is_string() || !Color::parseHex(it->get_ref<const std::string&>().c_str(), out)) {
        return fail(child(path, key), "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    return true;
}

bool JsonReader::points(const Json& obj, const std::string& path, const char* key, std::vector<Vec2>& out,
                        size_t minCount) {
    auto it = obj.find(key);
    std::string here = child(path, key);
    if (it == obj.end()) return fail(here, "missing");
    if (!it->is_array() || it->size() < minCount) {
        return fail(here, "expected an array of at least " + std::to_string(minCount) + " [x, y] points");
    }
    // Old points go only once the array itself is accepted. A bad pair further on fails with the
    // pairs before it already stored.
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& p = (*it)[i];
        if (!p.is_array() || p.size() != 2 || !jsonFloat(p[0]) || !jsonFloat(p[1])) {
            return fail(child(here, i), "expected [x, y]");
        }
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
}

}  // namespace engine::anim_detail
