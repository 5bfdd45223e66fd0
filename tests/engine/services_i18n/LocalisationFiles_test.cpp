/*
 * Checks the language files and the code that reads them. One half loads the shipped content
 * folder and holds it to rules: it loads with an empty log, leaves no translation gaps, keeps the
 * terms the screens use and follows each language's typography. The other half writes small files
 * into a temporary folder, or builds tables in memory, to pin down what the loader and the gaps
 * check do with bad input. Log messages are part of the expected behaviour, so a LogCapture has to
 * exist before the load it watches.
 */
#include "engine/services/LocalisationCheck.h"
#include "engine/services/LocalisationFiles.h"
#include "engine/services/LocalisationService.h"

#include "engine/core/Log.h"
#include "engine/services/Localisation.h"
#include "engine/services/MemoryStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kContentI18n = fs::path(TIBBLE_CONTENT_DIR) / "i18n";

// The shipped files -------------------------------------------------------------------------------

TEST(ShippedLanguageFiles, LoadWithoutComplaint) {
    // Must be alive before the load, since the messages come out during it. Each captured line
    // then becomes its own failure, so one run shows all complaints.
    LogCapture log;
    const TranslationTables tables = loadTranslationTables(kContentI18n);
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    for (std::string_view language : kLanguages) {
        // A missing file still gives its language an entry with an empty table, so at() finds it
        // and emptiness is what has to be tested.
        EXPECT_FALSE(tables.at(std::string(language)).empty()) << language;
    }
}

TEST(ShippedLanguageFiles, TranslateEveryTermIntoEveryLanguage) {
    const TranslationTables tables = loadTranslationTables(kContentI18n);
    // Without this stop an empty English table would let the test pass for nothing, because the
    // gaps are measured against the English terms.
    ASSERT_FALSE(tables.at("English").empty()) << "no terms to check: English.json is missing or empty";
    const std::vector<TranslationGaps> gaps = findTranslationGaps(tables);
    EXPECT_TRUE(gaps.empty()) << "translations to finish:\n" << describeTranslationGaps(gaps);
}

TEST(ShippedLanguageFiles, HoldTheInterfaceTermsTheScreensUse) {
    // The scene and templates show these terms; renaming one here breaks their texts silently.
    const TranslationTable english = loadLanguageFile(languageFilePath(kContentI18n, "English"));
    // Keys are matched exactly, so case and punctuation count: "Passed!" would not be found as
    // "Passed". A term renamed on a screen has to change here and in the language files too.
    const char* terms[] = {"Play",     "Hint",          "Back",          "Levels",         "Coming soon",
                           "Passed!",  "Next",          "Key shop",      "Watch a video",  "+30 keys",
                           "Settings", "Sound",         "Music",         "On",             "Off",
                           "Language", "Terms of Service", "Privacy Policy", "Rate us",    "Version",
                           "Daily bonus", "Day 1",      "Day 2",         "Day 3",          "Day 4",
                           "Day 5",    "Claim",         "Close",         "Advertisement",  "Enjoying the game?",
                           "Submit",   "Not now"};
    for (const char* term : terms) EXPECT_TRUE(english.contains(term)) << '"' << term << "\" is not in English.json";
}

// How each shipped language writes: its own word wherever it has one, the final mark of the English,
// Spanish opening marks paired with their closing ones, a French no-break space before ! ? : ;.
class ShippedTypography : public testing::Test {
protected:
    // Terms that read the same in a language that has no word of its own for them.
    static bool sameAsEnglishAllowed(std::string_view term) { return term == "Version"; }
    // Returns the mark itself rather than a piece of the text, so the result stays valid after the
    // text is gone. "Passed!" gives "!" and "Play" gives an empty view. The ellipsis is the single
    // character U+2026; three typed dots would count as ".".
    static std::string_view finalMark(std::string_view text) {
        for (std::string_view mark : {".", "!", "?", ":", "\u2026"})
            if (text.ends_with(mark)) return mark;
        return "";
    }
    // Counts occurrences that do not overlap, comparing bytes, so a mark of several bytes in UTF-8
    // counts once. The search moves on by the length of what it found, therefore that text must
    // not be empty.
    static int count(std::string_view text, std::string_view what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
        return n;
    }
    // A French ! ? : ; stands after a no-break space (plain or narrow).
    static bool frenchSpaced(std::string_view text) {
        // Going byte by byte is fine in UTF-8, as an ASCII mark never appears inside a longer
        // character. Every mark needs its own space: in "?!" the second mark follows "?" and
        // fails, and so does a mark at the very start, which has nothing before it.
        for (size_t i = 0; i < text.size(); ++i) {
            if (std::string_view("!?:;").find(text[i]) == std::string_view::npos) continue;
            const std::string_view before = text.substr(0, i);
            if (!before.ends_with("\u00a0") && !before.ends_with("\u202f")) return false;
        }
        return true;
    }

    // Has to stay declared above the reference below: members are initialised in declaration
    // order, and that reference points into this map. Each test gets a new fixture, so the files
    // are read again for each.
    const TranslationTables tables = loadTranslationTables(kContentI18n);
    const TranslationTable& english = tables.at("English");
};

TEST_F(ShippedTypography, EveryLanguageUsesItsOwnWordsAndTheEnglishFinalMarks) {
    ASSERT_FALSE(english.empty());
    for (std::string_view language : kLanguages) {
        if (language == "English") continue;
        for (const auto& [term, value] : tables.at(std::string(language))) {
            const auto source = english.find(term);
            if (source == english.end()) continue;  // a stale term: the gaps check names it
            SCOPED_TRACE(std::string(language) + ": \"" + term + "\" -> \"" + value + "\"");
            if (!sameAsEnglishAllowed(term)) {
                // An empty translation passes this line, since it differs from the English; the
                // gaps check is what reports it as missing.
                EXPECT_NE(value, source->second) << "left in English";
            }
            // Compares which mark ends the text, not just whether there is one: "Passed!" must end
            // in "!" in each language, and a term without a mark must stay without one.
            EXPECT_EQ(finalMark(value), finalMark(source->second)) << "another final mark than the English";
            if (language == "Spanish") {
                // Only the totals are compared, not the positions: one opening mark and one
                // closing mark pass wherever they stand.
                EXPECT_EQ(count(value, "\u00bf"), count(value, "?")) << "an unpaired question mark";
                EXPECT_EQ(count(value, "\u00a1"), count(value, "!")) << "an unpaired exclamation mark";
            }
            if (language == "French") {
                EXPECT_TRUE(frenchSpaced(value)) << "no no-break space before ! ? : ;";
            }
        }
    }
}

// Tries the helpers on known texts, so that a helper that accepts everything cannot make the test
// above pass. An ordinary space before the mark is refused just like no space at all.
TEST_F(ShippedTypography, TheChecksCatchWhatTheyLookFor) {
    EXPECT_EQ(finalMark("Fini\u00a0!"), "!");
    EXPECT_EQ(finalMark("Version"), "");
    EXPECT_TRUE(frenchSpaced("Quel verre\u00a0?"));
    EXPECT_TRUE(frenchSpaced("Trouve Tibble\u202f!"));
    EXPECT_FALSE(frenchSpaced("Trouve Tibble !"));
    EXPECT_FALSE(frenchSpaced("Trouve Tibble!"));
    EXPECT_EQ(count("\u00bfQu\u00e9? \u00bfY?", "\u00bf"), 2);
}

// Reading files -----------------------------------------------------------------------------------

// A fresh folder of language files for one test, removed afterwards.
class LanguageFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir_ = fs::temp_directory_path() /
               ("tibble_i18n_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a crashed run with the same process id may have left; removing a folder that
        // does not exist is not an error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(std::string_view language, std::string_view text) {
        const fs::path file = languageFilePath(dir_, language);
        // Binary mode keeps the bytes exactly as given, which the bad UTF-8 case relies on. The
        // stream is a temporary, so it is flushed and closed at the end of this statement and the
        // file is complete before a test loads it. A second call for the same language replaces
        // the content.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

TEST_F(LanguageFolder, ReadsTermsToTranslationsAndAllowsComments) {
    const fs::path file = write("German", "{\n  // title screen\n  \"Play\": \"Spielen\",\n  /* list */ \"Levels\": \"Level\"\n}\n");
    EXPECT_EQ(loadLanguageFile(file), (TranslationTable{{"Play", "Spielen"}, {"Levels", "Level"}}));
}

TEST_F(LanguageFolder, AMalformedFileIsLoggedAndItsLanguageShowsTerms) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", "Play = Spielen", "is not valid JSON"},
        {"cut short", "{ \"Play\": \"Spie", "is not valid JSON"},
        {"an array", "[\"Play\", \"Spielen\"]", "is not a JSON object of term to translation"},
        {"a text", "\"Spielen\"", "is not a JSON object of term to translation"},
        {"bad UTF-8", "{ \"Play\": \"Spi\xff\xfe" "len\" }", "is not valid JSON"},
        {"empty", "", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = write("German", c.text);
        LogCapture log;
        EXPECT_TRUE(loadLanguageFile(file).empty());
        // Stops the test if the count is wrong, because the next lines index the first entry. It
        // also has to come before the whole folder is loaded below, which logs the other
        // languages' missing files into the same capture.
        ASSERT_EQ(log.lines().size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // line begins with the prefix and the file's path.
        EXPECT_EQ(log.lines()[0].rfind("I18N: " + file.string(), 0), 0u) << log.lines()[0];
        EXPECT_TRUE(log.contains(c.logged)) << log.lines()[0];

        MemoryStore store;
        // The service reads the stored language in its constructor, so the choice must be in the
        // store first.
        store.setString(LocalisationService::kLanguageKey, "German");
        LocalisationService service(store, loadTranslationTables(dir()), "English");
        // An unreadable file does not cost the player the chosen language: German stays current
        // with an empty table, and each term reads as itself.
        EXPECT_EQ(service.currentLanguage(), "German");
        EXPECT_EQ(service.translate("Play"), "Play");
    }
}

TEST_F(LanguageFolder, AnEntryThatIsNotATextIsSkippedAndTheRestKept) {
    const fs::path file = write("French", R"({ "Play": "Jouer", "Next": 3, "Levels": ["Niveaux"] })");
    LogCapture log;
    // The number and the array are dropped one by one, each with its own message, while "Play"
    // from the same object survives.
    EXPECT_EQ(loadLanguageFile(file), (TranslationTable{{"Play", "Jouer"}}));
    EXPECT_TRUE(log.contains("the translation of \"Next\" is not a text"));
    EXPECT_TRUE(log.contains("the translation of \"Levels\" is not a text"));
}

TEST_F(LanguageFolder, AMissingFileIsLoggedPerLanguage) {
    write("English", R"({ "Play": "Play" })");
    LogCapture log;
    const TranslationTables tables = loadTranslationTables(dir());
    // One table per game language even though a single file exists, so callers can look up each
    // language without checking for it.
    EXPECT_EQ(tables.size(), kLanguages.size());
    EXPECT_TRUE(tables.at("Russian").empty());
    EXPECT_TRUE(log.contains("I18N: " + languageFilePath(dir(), "Russian").string() + " not found"));
    EXPECT_FALSE(log.contains("English.json"));
}

// The completeness check ----------------------------------------------------------------------------

TEST(TranslationGapsCheck, ListsMissingTranslationsLostNumbersAndStaleTermsPerLanguage) {
    // English is the reference. German carries one fault of each kind: "Next" is empty and counts
    // as missing, "Day 1" became "Tag 2" and lost its 1, and "Old button" has no English term.
    // "+30 Schlüssel" keeps its 30 and is not reported.
    TranslationTables tables{
        {"English", {{"Play", "Play"}, {"Next", "Next"}, {"Day 1", "Day 1"}, {"+30 keys", "+30 keys"}}},
        {"German", {{"Play", "Spielen"}, {"Next", ""}, {"Day 1", "Tag 2"}, {"+30 keys", "+30 Schlüssel"},
                    {"Old button", "Alter Knopf"}}},
        {"Russian", {{"Play", "Играть"}, {"Next", "Далее"}, {"Day 1", "День 1"}, {"+30 keys", "+30 ключей"}}},
    };
    // Copies of a complete table keep these languages out of the result; the check compares terms
    // and numbers, not which language the words belong to.
    tables["Spanish"] = tables["Russian"];
    tables["Portuguese"] = tables["Russian"];
    tables["Indonesian"] = tables["Russian"];
    // French has no file at all.

    const std::vector<TranslationGaps> gaps = findTranslationGaps(tables);
    // Languages without gaps get no entry, so just French and German remain. The stop protects the
    // indexing below.
    ASSERT_EQ(gaps.size(), 2u) << describeTranslationGaps(gaps);
    EXPECT_EQ(gaps[0].language, "French");
    // A language without a table misses every English term. The list comes in byte order, which
    // puts "+" before the letters, not in the order written above.
    EXPECT_EQ(gaps[0].missing, (std::vector<std::string>{"+30 keys", "Day 1", "Next", "Play"}));
    EXPECT_EQ(gaps[1].language, "German");
    EXPECT_EQ(gaps[1].missing, (std::vector<std::string>{"Next"}));
    EXPECT_EQ(gaps[1].lostNumbers, (std::vector<std::string>{"Day 1"}));
    EXPECT_EQ(gaps[1].unknown, (std::vector<std::string>{"Old button"}));

    const std::string text = describeTranslationGaps(gaps);
    // The newline is part of the expected text, so a further term on the same line would fail the
    // match.
    EXPECT_NE(text.find("German: missing \"Next\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("German: numbers differ from the term in \"Day 1\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("German: terms unknown to English \"Old button\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("French: missing \"+30 keys\", \"Day 1\", \"Next\", \"Play\"\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace engine
