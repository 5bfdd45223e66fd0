#pragma once
// The language files of content/i18n: one per language, named after it ("German.json"), each a JSON
// object from term to translation (comments allowed). English.json is the source file: its keys
// are every term the game shows, so it doubles as the list of terms to translate.
//
// A file that cannot be read or is not such an object is logged ("I18N: ...") and yields an empty
// table, so that language shows its terms untranslated; one entry that is not a text is logged and
// skipped. Nothing here throws.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

// Term to translation, for one language.
using TranslationTable = std::map<std::string, std::string, std::less<>>;
// Every language's table, by language name.
using TranslationTables = std::map<std::string, TranslationTable, std::less<>>;

// The path of a language's file in dir ("<dir>/German.json").
[[nodiscard]] std::filesystem::path languageFilePath(const std::filesystem::path& dir, std::string_view language);

// Reads one language file; empty (and logged) when it is missing or malformed.
[[nodiscard]] TranslationTable loadLanguageFile(const std::filesystem::path& file);

// Reads the file of every language of kLanguages from dir.
[[nodiscard]] TranslationTables loadTranslationTables(const std::filesystem::path& dir);

}  // namespace engine
