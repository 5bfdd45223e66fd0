/*
 * Compares each translated language with the source table and turns the differences into text.
 * findTranslationGaps picks the tables, gapsOf sorts terms into missing, changed numbers and
 * unknown, and describeTranslationGaps prints what was found. Nothing is kept between calls except
 * an empty table that stands in for absent languages.
 */
#include "engine/services/LocalisationCheck.h"

#include "engine/services/Localisation.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace engine {

namespace {

// The runs of digits in a text, sorted: "Day 1" gives {"1"}, "+30 keys" gives {"30"}.
std::vector<std::string> numbersIn(std::string_view text) {
    std::vector<std::string> numbers;
    std::string current;
    for (char c : text) {
        // The cast matters because isdigit is undefined for negative values, which UTF-8 bytes can
        // be where char is signed.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            current += c;
        } else if (!current.empty()) {
            numbers.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) numbers.push_back(std::move(current));
    // Sorting lets a translation reorder its numbers: "1 of 3" and "3: 1" both give {"1", "3"}.
    // Repeats still count, and "05" differs from "5".
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

TranslationGaps gapsOf(std::string_view language, const TranslationTable& source, const TranslationTable& table) {
    TranslationGaps gaps{std::string(language), {}, {}, {}};
    for (const auto& [term, sourceText] : source) {
        auto entry = table.find(term);
        if (entry == table.end() || entry->second.empty()) {
            // A missing or empty translation is reported only here; its numbers are not compared
            // as well.
            gaps.missing.push_back(term);
        } else if (numbersIn(entry->second) != numbersIn(term)) {
            gaps.lostNumbers.push_back(term);
        }
    }
    for (const auto& entry : table) {
        if (!source.contains(entry.first)) gaps.unknown.push_back(entry.first);
    }
    return gaps;
}

void describeList(std::ostringstream& out, std::string_view language, std::string_view kind,
                  const std::vector<std::string>& terms) {
    if (terms.empty()) return;
    out << language << ": " << kind;
    for (size_t i = 0; i < terms.size(); ++i) out << (i == 0 ? " \"" : ", \"") << terms[i] << '"';
    out << '\n';
}

}  // namespace

std::vector<TranslationGaps> findTranslationGaps(const TranslationTables& tables) {
    // Static because tableOf returns a reference to it.
    static const TranslationTable kNone;
    auto tableOf = [&](std::string_view language) -> const TranslationTable& {
        auto it = tables.find(language);
        return it == tables.end() ? kNone : it->second;
    };
    // Without a source table there are no terms to miss, and every term of the other languages is
    // reported as unknown.
    const TranslationTable& source = tableOf(kSourceLanguage);
    std::vector<TranslationGaps> result;
    for (std::string_view language : kLanguages) {
        if (language == kSourceLanguage) continue;
        TranslationGaps gaps = gapsOf(language, source, tableOf(language));
        if (!gaps.empty()) result.push_back(std::move(gaps));
    }
    return result;
}

std::string describeTranslationGaps(const std::vector<TranslationGaps>& gaps) {
    std::ostringstream out;
    for (const TranslationGaps& language : gaps) {
        describeList(out, language.language, "missing", language.missing);
        describeList(out, language.language, "numbers differ from the term in", language.lostNumbers);
        describeList(out, language.language, "terms unknown to English", language.unknown);
    }
    return out.str();
}

}  // namespace engine
