/*
 * Turns the JSON files of a directory into one term table per language. Each file passes a chain
 * of checks, from existence to reading, parsing and shape, and the first that fails logs its
 * reason and gives an empty table.
 */
#include "engine/services/LocalisationFiles.h"

#include "engine/core/FileBytes.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/services/Localisation.h"

#include <nlohmann/json.hpp>

namespace engine {

std::filesystem::path languageFilePath(const std::filesystem::path& dir, std::string_view language) {
    return dir / (std::string(language) + ".json");
}

TranslationTable loadLanguageFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // The error_code overload reports a file system error as false instead of throwing, so such an
    // error is logged as not found too.
    if (!std::filesystem::is_regular_file(file, error)) {
        log("I18N: ", name, " not found; its language shows untranslated terms");
        return {};
    }
    const std::optional<std::string> content = readFileText(file.string());
    if (!content) {
        log("I18N: cannot read ", name, "; its language shows untranslated terms");
        return {};
    }
    std::string fault;
    const std::optional<nlohmann::json> parsed = parseJson(*content, fault);
    if (!parsed) {
        log("I18N: ", name, " is not valid JSON (", fault, "); its language shows untranslated terms");
        return {};
    }
    const nlohmann::json& json = *parsed;
    // Valid JSON can still be an array or a number; items() on an array would turn the indexes
    // into terms.
    if (!json.is_object()) {
        log("I18N: ", name, " is not a JSON object of term to translation; its language shows untranslated terms");
        return {};
    }
    TranslationTable table;
    for (const auto& [term, translation] : json.items()) {
        // get<std::string>() throws on any other type, so a number or null is skipped first and
        // the remaining entries still load.
        if (!translation.is_string()) {
            log("I18N: ", name, ": the translation of \"", term, "\" is not a text; the term shows untranslated");
            continue;
        }
        table.emplace(term, translation.get<std::string>());
    }
    return table;
}

TranslationTables loadTranslationTables(const std::filesystem::path& dir) {
    TranslationTables tables;
    for (std::string_view language : kLanguages) {
        // A failed load still adds its empty table, so every name in kLanguages has an entry.
        tables.emplace(std::string(language), loadLanguageFile(languageFilePath(dir, language)));
    }
    return tables;
}

}  // namespace engine
