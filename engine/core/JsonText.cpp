#include "engine/core/JsonText.h"

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Follows the parser through the document so that a failure can say where it happened.
class PathTracker {
public:
    bool onEvent(json::parse_event_t event, const json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            frames_.push_back({false, 0, {}});
            break;
        case json::parse_event_t::array_start:
            frames_.push_back({true, 0, {}});
            break;
        case json::parse_event_t::key:
            if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!frames_.empty()) frames_.pop_back();
            countElement();
            break;
        case json::parse_event_t::value:
            countElement();
            break;
        }
        return true;
    }

    // The JSON pointer of the value being read: "/objects/3/position"; "/" for the root.
    [[nodiscard]] std::string path() const {
        std::string result;
        for (const Frame& frame : frames_) {
            result += '/';
            result += frame.isArray ? std::to_string(frame.index) : escaped(frame.key);
        }
        return result.empty() ? "/" : result;
    }

private:
    struct Frame {
        bool isArray;
        std::size_t index; // elements of an array read so far: the index of the one being read
        std::string key;   // the member of an object being read
    };

    void countElement() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }

    static std::string escaped(const std::string& key) {
        std::string out;
        for (char c : key) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }

    std::vector<Frame> frames_;
};

// "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> "number overflow ...".
std::string withoutExceptionTag(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        std::size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    return std::string(what);
}

} // namespace

std::optional<json> parseJson(std::string_view text, std::string& error) {
    // Sound text is the rule: it is parsed without following the path, which costs as much again,
    // and only text at fault is read a second time to say where.
    json sound = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                             /*ignore_comments=*/true);
    if (!sound.is_discarded()) return sound;
    PathTracker tracker;
    try {
        return json::parse(
            text.begin(), text.end(),
            [&tracker](int, json::parse_event_t event, json& parsed) {
                return tracker.onEvent(event, parsed);
            },
            /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        error = tracker.path() + ": " + withoutExceptionTag(e.what());
        return std::nullopt;
    }
}

std::optional<float> jsonFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(number);
}

std::optional<int> jsonInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace engine
