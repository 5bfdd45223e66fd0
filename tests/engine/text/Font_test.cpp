/*
 * Checks the two text fonts and the loader behind them: that every needed letter has a glyph, that
 * bitmaps, metrics and kerning are plausible, and that bad font data is refused with a log line. A
 * character is first turned into a glyph index, which rasterize(), advance() and kerning() then
 * take; characters the font lacks share kMissingGlyph. The coverage tests collect missing letters
 * into a string, so one failure names them all. Both fonts are loaded once and shared between
 * tests, which only read them.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/TextUtf8.h"
#include "engine/services/Localisation.h"
#include "engine/services/LocalisationFiles.h"
#include "tests/engine/text/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>

namespace engine {
namespace {

using test::boldFont;
using test::regularFont;

// Every language the game ships, as a pangram plus the letters of its alphabet beyond plain Latin.
struct LanguageText {
    const char* language;
    const char* text;
};

const LanguageText kLanguageTexts[] = {
    {"English", "The quick brown fox jumps over the lazy dog. THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789"},
    {"Russian", "Съешь же ещё этих мягких французских булок, да выпей чаю. "
                "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
    {"Spanish", "El veloz murciélago hindú comía feliz cardillo y kiwi. ¿Qué? ¡Sí! áéíóúüñÁÉÍÓÚÜÑ"},
    {"Portuguese", "Luís argüia à Júlia que «brações, fé, chá, óxido, pôr, zângão» eram palavras do português. "
                   "ãõâêôáéíóúàçÃÕÂÊÔÁÉÍÓÚÀÇ"},
    {"French", "Portez ce vieux whisky au juge blond qui fume. àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ « » ’"},
    {"German", "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg. äöüßÄÖÜẞ „“"},
    {"Indonesian", "Muharjo seorang xenofobia universal yang takut pada warga jazirah, contohnya Qatar."},
    {"Punctuation", "… – — ‘ ’ “ ” • ° € % & @ # ( ) [ ] : ; ! ? ı İ ğ ş"},
};

TEST(Font, HasAGlyphForEveryLetterOfEveryLanguage) {
    for (const Font* font : {&regularFont(), &boldFont()}) {
        for (const LanguageText& language : kLanguageTexts) {
            std::string missing;
            for (char32_t cp : decodeUtf8(language.text)) {
                // Re-encoded as UTF-8 so that the failure message shows the letters themselves.
                if (cp != U' ' && !font->hasGlyph(cp)) appendUtf8(missing, cp);
            }
            EXPECT_EQ(missing, "") << language.language << " letters missing from " << font->name();
        }
    }
}

// Every text the game ships, in every language, and the language buttons' own names.
TEST(Font, HasAGlyphForEveryLetterTheGamesTextsUse) {
    const TranslationTables tables = loadTranslationTables(std::string(TIBBLE_CONTENT_DIR) + "/i18n");
    // Without this check, a content folder that failed to load would leave the loops below with
    // nothing to test, and the test would pass.
    ASSERT_EQ(tables.size(), engine::kLanguages.size());
    for (const Font* font : {&regularFont(), &boldFont()}) {
        for (const auto& [language, table] : tables) {
            EXPECT_FALSE(table.empty()) << language;
            // A set reports each missing letter once, in code point order, however many texts use
            // it.
            std::set<char32_t> missing;
            const auto check = [&](std::string_view text) {
                for (char32_t cp : decodeUtf8(text)) {
                    // Control characters such as line breaks need no glyph. Unlike the pangram
                    // test, this one does expect the space to have one.
                    if (cp >= U' ' && !font->hasGlyph(cp)) missing.insert(cp);
                }
            };
            for (const auto& [term, translation] : table) {
                check(term);
                check(translation);
            }
            check(nativeLanguageName(language));
            std::string letters;
            for (char32_t cp : missing) appendUtf8(letters, cp);
            EXPECT_EQ(letters, "") << language << " texts use letters missing from " << font->name();
        }
    }
}

TEST(Font, RasterisesVisibleLettersAndLeavesSpacesBlank) {
    const Font& font = regularFont();
    // A Cyrillic letter, so the check covers more than plain Latin.
    const GlyphBitmap letter = font.rasterize(font.glyphIndex(U'Ж'), 32);
    EXPECT_GT(letter.width, 10);
    EXPECT_GT(letter.height, 15);
    EXPECT_GT(letter.top, 15) << "a capital stands well above the baseline";
    // Some pixel must be almost fully inked; a bitmap of faint edges alone would not pass.
    EXPECT_GT(*std::max_element(letter.coverage.begin(), letter.coverage.end()), 200);

    const GlyphBitmap space = font.rasterize(font.glyphIndex(U' '), 32);
    EXPECT_EQ(space.width, 0);
    EXPECT_TRUE(space.coverage.empty());
}

TEST(Font, DrawsAMissingLetterAsAHollowBox) {
    const Font& font = regularFont();
    // The rest of the test rests on this: a font that had the character would never draw the box
    // for it.
    ASSERT_EQ(font.glyphIndex(U'\u4E2D'), kMissingGlyph) << "a Han character is not in the text font";
    const GlyphBitmap box = font.rasterize(kMissingGlyph, 40);
    ASSERT_GT(box.width, 4);
    ASSERT_GT(box.height, 4);
    auto at = [&](int x, int y) { return box.coverage[static_cast<size_t>(y * box.width + x)]; };
    // Opposite corners are solid, so the frame runs right to the edge of the bitmap.
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(box.width - 1, box.height - 1), 255);
    EXPECT_EQ(at(box.width / 2, box.height / 2), 0) << "the box is hollow";
    // The box takes up room in a line, so the letter after it is not drawn on top of it.
    EXPECT_GT(font.advance(kMissingGlyph), 0.3f);
}

TEST(Font, MetricsAreInEms) {
    const Font& font = regularFont();
    // Values are fractions of the em, to be multiplied by the text size: an ascent of 0.9 at 40
    // pixels is 36 pixels. The ranges are loose sanity limits, not the font's exact figures.
    EXPECT_GT(font.ascent(), 0.7f);
    EXPECT_LT(font.ascent(), 1.1f);
    // Descent is measured upwards from the baseline, so it is negative.
    EXPECT_LT(font.descent(), 0.0f);
    EXPECT_GT(font.lineHeight(), 1.0f);
    EXPECT_LT(font.lineHeight(), 1.4f);
    const float m = font.advance(font.glyphIndex(U'M'));
    EXPECT_GT(m, 0.6f);
    EXPECT_LT(m, 1.0f);
    EXPECT_GT(m, font.advance(font.glyphIndex(U'i')));
}

TEST(Font, KernsPairsThatNeedIt) {
    const Font& font = regularFont();
    // Negative kerning draws a pair closer together.
    EXPECT_LT(font.kerning(font.glyphIndex(U'A'), font.glyphIndex(U'V')), -0.01f);
    EXPECT_LT(font.kerning(font.glyphIndex(U'T'), font.glyphIndex(U'o')), -0.01f);
    EXPECT_EQ(font.kerning(font.glyphIndex(U'o'), font.glyphIndex(U'o')), 0.0f);
    // The missing-letter box has no kerning with its neighbours; asking for it gives zero.
    EXPECT_EQ(font.kerning(kMissingGlyph, font.glyphIndex(U'A')), 0.0f);
}

TEST(Font, RefusesFilesThatAreMissingOrNotFonts) {
    LogCapture log;
    EXPECT_EQ(Font::loadFile("/nonexistent/NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(log.contains("RENDER: font file missing: /nonexistent/NoSuchFont.ttf"));

    std::vector<uint8_t> garbage(4096);
    // The byte counter wraps after 255, so the buffer holds the run 0 to 255 sixteen times: plenty
    // of data but no font structure.
    std::iota(garbage.begin(), garbage.end(), uint8_t{0});
    EXPECT_EQ(Font::loadMemory(garbage, "garbage.ttf"), nullptr);
    // Empty input has to be refused before any header byte is read.
    EXPECT_EQ(Font::loadMemory({}, "empty.ttf"), nullptr);
    EXPECT_TRUE(log.contains("RENDER: not a TrueType font: garbage.ttf"));
    EXPECT_TRUE(log.contains("RENDER: not a TrueType font: empty.ttf"));
}

TEST(Font, RefusesATruncatedFontInsteadOfReadingPastItsEnd) {
    std::ifstream file(std::string(TIBBLE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
    // The extra parentheses stop this line from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open would give an empty vector, whose half is refused as well, so the
    // test would pass without trying a truncated font.
    ASSERT_GT(bytes.size(), 100000u);
    // The start of the file survives, including the directory that says where each table lies, so
    // some of those offsets now point past the end of the data.
    bytes.resize(bytes.size() / 2);
    LogCapture log;
    EXPECT_EQ(Font::loadMemory(std::move(bytes), "half.ttf"), nullptr);
    EXPECT_TRUE(log.contains("RENDER: not a TrueType font: half.ttf"));
}

}  // namespace
}  // namespace engine
