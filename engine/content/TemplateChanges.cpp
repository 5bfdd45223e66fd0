/*
 * Walks two versions of a template side by side and writes a line of text for each difference.
 * compare() goes down through objects and hands "children" and "components" lists to
 * compareKeyed(), which pairs entries by name or type and calls compare() on each pair. All lines
 * go into one list in the order they are found, and the path grows with each step down, so a line
 * can name its place.
 */
#include "engine/content/TemplateChanges.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

constexpr size_t kValueChars = 60; // longer values are cut in the log

std::string shown(const json& value) {
    std::string text = value.dump();
    // 57 characters and three dots make 60; a text of exactly 60 stays whole.
    if (text.size() > kValueChars) text = text.substr(0, kValueChars - 3) + "...";
    return text;
}

std::string joined(const std::string& path, const std::string& key, char separator = '/') {
    return path.empty() ? key : path + separator + key;
}

// The key an entry of a list is followed by: a child by its name, a component by its type.
std::string entryKey(const json& entry, const char* field) {
    if (entry.is_object()) {
        auto it = entry.find(field);
        if (it != entry.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

void compare(const json& before, const json& after, const std::string& path, std::vector<std::string>& out);

// A list of children or components: entries matched by key, in the order of `after`; a list with
// unkeyed or repeated entries is compared as one value.
bool compareKeyed(const json& before, const json& after, const std::string& path, const char* field,
                  char separator, std::vector<std::string>& out) {
    if (!before.is_array() || !after.is_array()) return false;
    auto keys = [&](const json& list, std::vector<std::string>& into) {
        for (const json& entry : list) {
            std::string key = entryKey(entry, field);
            if (key.empty() || std::find(into.begin(), into.end(), key) != into.end()) return false;
            into.push_back(std::move(key));
        }
        return true;
    };
    // Both lists must have usable keys before anything is written to out: after a false the caller
    // reports the whole list itself and would otherwise repeat lines.
    std::vector<std::string> was, now;
    if (!keys(before, was) || !keys(after, now)) return false;
    // The order of children is their drawing order among equals.
    if (was != now && std::is_permutation(was.begin(), was.end(), now.begin(), now.end()))
        out.push_back((path.empty() ? std::string("(root)") : path) +
                      (separator == '/' ? ": children" : ": components") + " order changed");
    // Keys stand at the same index as their entries, so a position found in was also indexes
    // before. From a, b to b, c this compares b, then writes "+ c", and the loop below adds "- a".
    for (size_t i = 0; i < now.size(); ++i) {
        auto at = std::find(was.begin(), was.end(), now[i]);
        if (at == was.end())
            out.push_back("+ " + joined(path, now[i], separator));
        else
            compare(before[static_cast<size_t>(at - was.begin())], after[i], joined(path, now[i], separator),
                    out);
    }
    for (const std::string& key : was)
        if (std::find(now.begin(), now.end(), key) == now.end())
            out.push_back("- " + joined(path, key, separator));
    return true;
}

void compare(const json& before, const json& after, const std::string& path, std::vector<std::string>& out) {
    // Ends the walk early for equal parts. Numbers compare by value, so 1 and 1.0 count as equal.
    if (before == after) return;
    if (before.is_object() && after.is_object()) {
        for (auto it = after.begin(); it != after.end(); ++it) {
            const std::string& key = it.key();
            auto was = before.find(key);
            if (was == before.end()) {
                out.push_back(joined(path, key) + ": + " + shown(*it));
            } else if (key == "children") {
                // The path goes on without "children", so a child reads "page1/box"; only the
                // fallback names the list, as "page1/children".
                if (!compareKeyed(*was, *it, path, "name", '/', out))
                    compare(*was, *it, joined(path, key), out);
            } else if (key == "components") {
                if (!compareKeyed(*was, *it, path, "type", '#', out))
                    compare(*was, *it, joined(path, key), out);
            } else {
                compare(*was, *it, joined(path, key), out);
            }
        }
        for (auto it = before.begin(); it != before.end(); ++it)
            if (!after.contains(it.key())) out.push_back(joined(path, it.key()) + ": - " + shown(*it));
        return;
    }
    // Reached by plain values, by arrays and by a change of type, which are shown as one value.
    out.push_back((path.empty() ? std::string("(root)") : path) + ": " + shown(before) + " -> " +
                  shown(after));
}

} // namespace

std::vector<std::string> describeTemplateChanges(const json& before, const json& after) {
    std::vector<std::string> out;
    compare(before, after, "", out);
    return out;
}

} // namespace engine
