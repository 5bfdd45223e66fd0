/*
 * Fills the settings from a JSON file or from name=value texts, both driven by one table that ties
 * each name to a member and a rule. The member's type picks how a value is parsed, the rule which
 * values are accepted, and a value is stored only after it has passed. Errors travel as texts,
 * where an empty one means success: load logs them and goes on, applyOverride returns them. The
 * remaining methods convert the stored values into the options of the HTTP client and the
 * simulated services.
 */
#include "engine/services/Settings.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

namespace engine {
namespace {

using Member = std::variant<std::string Settings::*, double Settings::*, bool Settings::*>;

// Text and Switch add no check beyond the value's type; the other rules are enforced in checkText
// or checkNumber.
enum class Rule { Text, Version, WebAddress, Seconds, PositiveSeconds, Fraction, Switch };

// The rule has to suit the member's type. A number rule on a text member would go unchecked,
// because checkText looks only at Version and WebAddress.
struct Entry {
    std::string_view name;
    Member member;
    Rule rule;
};

// The messages in checkNumber spell this limit out, so both have to change together.
constexpr double maxSeconds = 3600;

// A member without a row here is unknown to the settings file and the command line. The row order
// is also the order that names() returns.
const Entry entries[] = {
    {"version", &Settings::version, Rule::Version},
    {"interstitialAdUnit", &Settings::interstitialAdUnit, Rule::Text},
    {"rewardedAdUnit", &Settings::rewardedAdUnit, Rule::Text},
    {"timeSource", &Settings::timeSource, Rule::WebAddress},
    {"termsOfServiceUrl", &Settings::termsOfServiceUrl, Rule::WebAddress},
    {"privacyPolicyUrl", &Settings::privacyPolicyUrl, Rule::WebAddress},
    {"httpConnectTimeoutSeconds", &Settings::httpConnectTimeoutSeconds, Rule::PositiveSeconds},
    {"httpTotalTimeoutSeconds", &Settings::httpTotalTimeoutSeconds, Rule::PositiveSeconds},
    {"advertInitialiseSeconds", &Settings::advertInitialiseSeconds, Rule::Seconds},
    {"advertLoadDelaySeconds", &Settings::advertLoadDelaySeconds, Rule::Seconds},
    {"advertFillRate", &Settings::advertFillRate, Rule::Fraction},
    {"advertFailureMessage", &Settings::advertFailureMessage, Rule::Text},
    {"advertOffline", &Settings::advertOffline, Rule::Switch},
    {"advertInterstitialSeconds", &Settings::advertInterstitialSeconds, Rule::Seconds},
    {"advertRewardedSeconds", &Settings::advertRewardedSeconds, Rule::Seconds},
    {"reviewFails", &Settings::reviewFails, Rule::Switch},
    {"reviewErrorText", &Settings::reviewErrorText, Rule::Text},
};

// The match is exact, including case. The pointer refers to the static table, so it stays valid.
const Entry* findEntry(std::string_view name) {
    for (const Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Digits must stand at the start and after each dot. "1.0" ends with digitExpected false and
// passes; "1." ends with it true and fails, while ".1" and "1..2" fail at the dot that comes where
// a digit is due.
bool isVersion(std::string_view text) {  // "1.0", "2.10.3"
    bool digitExpected = true;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digitExpected = false;
        else if (c == '.' && !digitExpected)
            digitExpected = true;
        else
            return false;
    }
    return !text.empty() && !digitExpected;
}

bool isWebAddress(std::string_view text) {
    for (std::string_view scheme : {"http://", "https://"})
        if (text.starts_with(scheme) && text.size() > scheme.size() &&
            text.find_first_of(" \t\r\n") == std::string_view::npos)
            return true;
    return false;
}

// Empty when the value suits the rule, else what the setting needs.
std::string checkText(const Entry& e, std::string_view text) {
    if (e.rule == Rule::Version && !isVersion(text)) return "a version like 1.0";
    if (e.rule == Rule::WebAddress && !isWebAddress(text)) return "an http:// or https:// address";
    return {};
}

// The finite test comes first because each comparison with NaN is false, so NaN would slip through
// the range tests below. The limits are inclusive except at zero for PositiveSeconds: 0 suits
// Seconds only, 3600 suits both.
std::string checkNumber(const Entry& e, double value) {
    if (!std::isfinite(value)) return "a finite number";
    if (e.rule == Rule::Fraction && (value < 0 || value > 1)) return "a number from 0 to 1";
    if (e.rule == Rule::Seconds && (value < 0 || value > maxSeconds))
        return "a number of seconds from 0 to 3600";
    if (e.rule == Rule::PositiveSeconds && (value <= 0 || value > maxSeconds))
        return "a number of seconds above 0, up to 3600";
    return {};
}

// No value means that the word is not recognised, which differs from false. Case matters: "True"
// is refused.
std::optional<bool> parseSwitch(std::string_view text) {
    for (std::string_view on : {"true", "1", "yes", "on"})
        if (text == on) return true;
    for (std::string_view off : {"false", "0", "no", "off"})
        if (text == off) return false;
    return std::nullopt;
}

std::string wrongValue(const Entry& e, const std::string& needs, std::string_view given) {
    return "setting '" + std::string(e.name) + "' needs " + needs + ", got '" + std::string(given) + "'";
}

// Stores a value given as command-line text; empty on success, else the error.
std::string assignText(Settings& s, const Entry& e, std::string_view text) {
    if (auto* member = std::get_if<std::string Settings::*>(&e.member)) {
        if (std::string needs = checkText(e, text); !needs.empty()) return wrongValue(e, needs, text);
        s.*(*member) = std::string(text);
    } else if (auto* number = std::get_if<double Settings::*>(&e.member)) {
        double value = 0;
        // from_chars stops at the first character that does not fit and still reports success: for
        // "5s" it gives 5 with end at the "s". Only comparing end with the end of the text refuses
        // such input.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            return wrongValue(e, "a number", text);
        if (std::string needs = checkNumber(e, value); !needs.empty()) return wrongValue(e, needs, text);
        s.*(*number) = value;
    } else {
        auto value = parseSwitch(text);
        if (!value) return wrongValue(e, "true or false", text);
        s.*std::get<bool Settings::*>(e.member) = *value;
    }
    return {};
}

// Stores a value read from the settings file; empty on success, else the error.
std::string assignJson(Settings& s, const Entry& e, const nlohmann::json& value) {
    // Error messages quote the value as JSON, so that numbers, lists and objects can be shown as
    // well.
    std::string shown = value.dump();
    if (std::holds_alternative<std::string Settings::*>(e.member)) {
        if (!value.is_string()) return wrongValue(e, "a text", shown);
        // The member holds a text, so assignText takes its first branch and applies the same rule
        // check as for the command line.
        return assignText(s, e, value.get<std::string>());
    }
    if (auto* number = std::get_if<double Settings::*>(&e.member)) {
        // Whole numbers count too: 5 in the file is stored as 5.0. A quoted "5" is refused,
        // although the command line takes its numbers as text.
        if (!value.is_number()) return wrongValue(e, "a number", shown);
        if (std::string needs = checkNumber(e, value.get<double>()); !needs.empty())
            return wrongValue(e, needs, shown);
        s.*(*number) = value.get<double>();
        return {};
    }
    // Stricter than the command line: only JSON true and false are accepted, not 1 or "yes".
    if (!value.is_boolean()) return wrongValue(e, "true or false", shown);
    s.*std::get<bool Settings::*>(e.member) = value.get<bool>();
    return {};
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file) {
    // Starts out with the member defaults, so each early return below yields them unchanged.
    Settings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log("SETTINGS: cannot read ", file.string(), "; using the built-in defaults");
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string fault;
    const std::optional<nlohmann::json> parsed = parseJson(text.str(), fault);
    if (!parsed) {
        log("SETTINGS: ", file.string(), " is not valid JSON (", fault, "); using the built-in defaults");
        return settings;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        log("SETTINGS: ", file.string(), " does not hold a JSON object; using the built-in defaults");
        return settings;
    }
    // Each name is handled on its own, so one bad entry does not stop the others. With
    // advertFillRate 2 and version "1.2", the first is logged and keeps its default while the
    // version is stored.
    for (const auto& [name, value] : root.items()) {
        const Entry* entry = findEntry(name);
        std::string error = entry ? assignJson(settings, *entry, value) : "unknown setting '" + name + "'";
        if (!error.empty()) log("SETTINGS: ", file.string(), ": ", error, "; ignored");
    }
    return settings;
}

std::string Settings::applyOverride(std::string_view assignment) {
    // Splits at the first equals sign, so the value may contain more of them:
    // "reviewErrorText=a=b" stores "a=b". Nothing is trimmed, so a space before the sign makes the
    // name unknown.
    std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return "expected name=value, got '" + std::string(assignment) + "'";
    std::string_view name = assignment.substr(0, equals);
    const Entry* entry = findEntry(name);
    if (!entry) return "unknown setting '" + std::string(name) + "'";
    return assignText(*this, *entry, assignment.substr(equals + 1));
}

std::vector<std::string_view> Settings::names() {
    std::vector<std::string_view> result;
    for (const Entry& e : entries)
        result.push_back(e.name);
    return result;
}

HttpOptions Settings::httpOptions() const {
    // Rounds to the nearest millisecond, so a product that lands just below a whole number does
    // not lose one: 0.25 seconds become 250.
    auto milliseconds = [](double seconds) {
        return std::chrono::milliseconds(std::llround(seconds * 1000));
    };
    return {milliseconds(httpConnectTimeoutSeconds), milliseconds(httpTotalTimeoutSeconds),
            "tibble/" + version};
}

AdvertSimulation Settings::advertSimulation() const {
    AdvertSimulation simulation;
    simulation.initialiseSeconds = float(advertInitialiseSeconds);
    simulation.loadSeconds = float(advertLoadDelaySeconds);
    simulation.fillRate = float(advertFillRate);
    simulation.forcedFailure = advertFailureMessage;
    simulation.offline = advertOffline;
    simulation.interstitialSeconds = float(advertInterstitialSeconds);
    simulation.rewardedSeconds = float(advertRewardedSeconds);
    return simulation;
}

ReviewSimulation Settings::reviewSimulation() const {
    // ReviewService takes an empty requestError as success, so reviewErrorText has no effect while
    // reviewFails is off.
    return {reviewFails ? reviewErrorText : std::string()};
}

}  // namespace engine
