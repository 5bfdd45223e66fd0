#pragma once
// The completeness check of the language files: every term of the source language (English.json)
// must have a translation in every other language, keeping the numbers of the term ("+30 keys"
// must still say 30), and no language may hold a term the source no longer has.

#include "engine/services/LocalisationFiles.h"

#include <string>
#include <vector>

namespace engine {

struct TranslationGaps {
    std::string language;
    std::vector<std::string> missing;          // source terms without a translation (absent or empty)
    std::vector<std::string> lostNumbers;      // terms whose translation lacks a number of the term
    std::vector<std::string> unknown;          // terms that the source language does not have

    [[nodiscard]] bool empty() const { return missing.empty() && lostNumbers.empty() && unknown.empty(); }
};

// The gaps of every language of kLanguages but the source, in that order; languages without gaps
// are left out, so an empty result means the translations are complete.
[[nodiscard]] std::vector<TranslationGaps> findTranslationGaps(const TranslationTables& tables);

// The gaps as readable lines, one per language and kind ("German: missing \"Play\", \"Next\"").
[[nodiscard]] std::string describeTranslationGaps(const std::vector<TranslationGaps>& gaps);

}  // namespace engine
