/*
 * Checks language names by exact spelling and maps them to native names through a shared index:
 * "German" is at 5 in kLanguages, and so is "Deutsch" in kNativeNames.
 */
#include "engine/services/Localisation.h"

#include <algorithm>

namespace engine {

namespace {

// Same order as kLanguages.
constexpr std::array<std::string_view, kLanguages.size()> kNativeNames{
    "English", "Русский", "Español", "Português", "Français", "Deutsch", "Bahasa Indonesia"};

}  // namespace

bool isLanguage(std::string_view name) {
    return std::find(kLanguages.begin(), kLanguages.end(), name) != kLanguages.end();
}

// An unknown name comes back as the caller's own view, valid only as long as its text.
std::string_view nativeLanguageName(std::string_view language) {
    auto it = std::find(kLanguages.begin(), kLanguages.end(), language);
    return it == kLanguages.end() ? language : kNativeNames[static_cast<size_t>(it - kLanguages.begin())];
}

}  // namespace engine
