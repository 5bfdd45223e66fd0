/*
 * Converts JSON values into typed members and refuses what does not fit, with a text saying what
 * was expected. readPlainField picks the reader by the field's kind and casts the untyped member
 * pointer to match; lists run a single-value reader on each item, and vectors and number colours
 * are built on readFloat. Errors travel outwards through the shared error string, with a list or
 * map putting its item or key in front. After a false return a list or map member may already be
 * partly changed.
 */
#include "engine/content/FieldReader.h"

#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

bool readInt(const json& v, int& out, std::string& error) {
    // jsonInt gives no value for more than one reason, so the JSON type picks the message: a
    // refused integer such as 3000000000 is out of range, a refused 1.5 is not whole.
    const std::optional<int> number = jsonInt(v);
    if (!number) {
        error = v.is_number_integer() || v.is_number_unsigned() ? "a whole number beyond the range of an int"
                                                                : "expected a whole number";
        return false;
    }
    out = *number;
    return true;
}

bool readFloat(const json& v, float& out, std::string& error) {
    const std::optional<float> number = jsonFloat(v);
    if (!number) {
        error = v.is_number() ? "a number beyond the range of a float" : "expected a number";
        return false;
    }
    out = *number;
    return true;
}

bool readString(const json& v, std::string& out, std::string& error) {
    if (!v.is_string()) {
        error = "expected a text";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

template <class T, class Read>
bool readList(const json& v, std::vector<T>& out, std::string& error, Read read) {
    if (!v.is_array()) {
        error = "expected a list";
        return false;
    }
    // The old items go first, so a failure at item 2 leaves the new items 0 and 1 in the list.
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        T item{};
        if (!read(v[i], item, error)) {
            // The reader's own text is kept behind the position, as in "item 2: expected a whole
            // number".
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
        out.push_back(item);
    }
    return true;
}

}  // namespace

bool readVec3(const json& v, Vec3& out, std::string& error) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) {
        error = "expected [x, y] or [x, y, z]";
        return false;
    }
    // Collecting into c first keeps out unchanged when a later number is refused.
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i)
        if (!readFloat(v[i], c[i], error)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool readColor(const json& v, Color& out, std::string& error) {
    if (v.is_string()) {
        if (Color::parseHex(v.get<std::string>().c_str(), out)) return true;
        error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        error = "expected a colour \"#rrggbb\" or [r, g, b, a]";
        return false;
    }
    // Alpha starts at 1, so [1, 0, 0] becomes an opaque red.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i)
        if (!readFloat(v[i], c[i], error)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// m must point at an object of exactly the type that kind stands for, because the casts from void*
// check nothing.
bool readPlainField(FieldKind kind, const json& v, void* m, std::string& error) {
    switch (kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) {
                error = "expected true or false";
                return false;
            }
            *static_cast<bool*>(m) = v.get<bool>();
            return true;
        case FieldKind::Int: return readInt(v, *static_cast<int*>(m), error);
        case FieldKind::Float: return readFloat(v, *static_cast<float*>(m), error);
        case FieldKind::String: return readString(v, *static_cast<std::string*>(m), error);
        // Shares the reader of three-part vectors, so [3, 4, 5] is accepted and its 5 dropped.
        case FieldKind::Vec2: {
            Vec3 p;
            if (!readVec3(v, p, error)) return false;
            *static_cast<Vec2*>(m) = p.xy();
            return true;
        }
        case FieldKind::Vec3: return readVec3(v, *static_cast<Vec3*>(m), error);
        case FieldKind::Color: return readColor(v, *static_cast<Color*>(m), error);
        case FieldKind::IntList: return readList(v, *static_cast<std::vector<int>*>(m), error, readInt);
        case FieldKind::FloatList: return readList(v, *static_cast<std::vector<float>*>(m), error, readFloat);
        case FieldKind::StringList: return readList(v, *static_cast<std::vector<std::string>*>(m), error, readString);
        case FieldKind::Vec3List: return readList(v, *static_cast<std::vector<Vec3>*>(m), error, readVec3);
        case FieldKind::IntStringMap: {
            if (!v.is_object()) {
                error = "expected an object of number keys to texts";
                return false;
            }
            auto& out = *static_cast<std::map<int, std::string>*>(m);
            out.clear();
            for (const auto& [key, text] : v.items()) {
                size_t used = 0;
                int k = 0;
                try {
                    k = std::stoi(key, &used);
                } catch (...) {
                    used = 0;
                }
                // stoi stops at the first character that does not belong to the number: "12a"
                // gives used 2 against a size of 3 and is refused. A key that throws, such as
                // "abc" or one beyond int, has used 0; the empty key also has size 0, so it needs
                // its own test.
                if (used != key.size() || key.empty()) {
                    error = "key '" + key + "' is not a whole number";
                    return false;
                }
                if (!readString(text, out[k], error)) {
                    error = "key '" + key + "': " + error;
                    return false;
                }
            }
            return true;
        }
        default: error = "not a plain field"; return false;
    }
}

}  // namespace engine
