#include "engine/services/LocalisationLocale.h"

#include "engine/services/Localisation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// ISO 639-1 codes; "in" is the code Indonesian had before 1989 and that some systems still report.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLocaleLanguages{{
    {"ru", "Russian"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"fr", "French"},
    {"de", "German"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
}};

// The language code of a locale name: what comes before the territory, codeset or modifier.
std::string languageCode(std::string_view locale) {
    const size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

}  // namespace

std::string_view languageForLocale(std::string_view locale) {
    const std::string code = languageCode(locale);
    for (const auto& [localeCode, language] : kLocaleLanguages) {
        if (code == localeCode) return language;
    }
    return kSourceLanguage;
}

std::string systemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace engine
