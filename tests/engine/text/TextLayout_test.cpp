/*
 * Checks text layout against a real font: where lines break, where glyphs and lines are placed,
 * and how the size shrinks to fit a box. The tests lay out a string with layoutText, then compare
 * the lines, glyphs, bounds and fits flag with numbers worked out from font metrics or from
 * measureText. Font metrics are for size 1, so expected lengths are multiplied by the font size.
 * The y axis points up: the top of a box is max.y, and baselines fall from line to line. A box
 * side of zero length sets no limit, and the text is then aligned around that coordinate.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"
#include "engine/render/TextUtf8.h"
#include "tests/engine/text/TestFonts.h"

#include <gtest/gtest.h>

#include <sstream>

namespace engine {
namespace {

using test::regularFont;

// Builds a style from size and alignment only. Wrapping, line spacing, shrinking and minimum size
// keep the LayoutStyle defaults, so a test that needs other values sets them on the returned copy.
LayoutStyle style(float size, HorizontalAlignment h = HorizontalAlignment::Left, VerticalAlignment v = VerticalAlignment::Top) {
    LayoutStyle s;
    s.size = size;
    s.horizontal = h;
    s.vertical = v;
    return s;
}

// Stream extraction skips runs of whitespace, so no word is ever empty.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Counts the glyphs a line should hold: spaces produce none, and UTF-8 continuation bytes (binary
// 10xxxxxx) belong to the letter before them. The two bytes C3 A4 of an a-umlaut therefore count
// as one.
size_t letterCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += c != ' ' && (c & 0xC0) != 0x80;
    return n;
}

// Greedy filling measured word by word with single-line measurements: the lines wrapping must produce.
std::vector<std::string> expectedLines(const std::string& text, float size, float width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words(text)) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The whole candidate is measured, not the sum of its words, so the space and any kerning
        // around it are included. The check for an empty line lets the first word in whatever its
        // width; otherwise an empty line would be pushed ahead of it.
        if (!line.empty() && measureText(regularFont(), candidate, size).x > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line never overflows inside the loop, so it is added here. Empty text gives one
    // empty line.
    lines.push_back(line);
    return lines;
}

class Wrapping : public testing::TestWithParam<float> {};

TEST_P(Wrapping, FillsEachLineAsFarAsTheWidthAllows) {
    const std::string text = "Tibble the cat wants the sausage on the shelf, but the dog is watching every move he makes.";
    const float width = GetParam(), size = 20;
    // The box hangs from y = 0 down to -500. That height is ample, so fits depends on the widths
    // alone.
    const TextLayout layout = layoutText(regularFont(), text, style(size), {{0, -500}, {width, 0}});
    const std::vector<std::string> expected = expectedLines(text, size, width);
    ASSERT_EQ(layout.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LE(layout.lines[i].width, width) << "line " << i;
        EXPECT_EQ(static_cast<size_t>(layout.lines[i].glyphCount), letterCount(expected[i])) << expected[i];
        EXPECT_NEAR(layout.lines[i].width, measureText(regularFont(), expected[i], size).x, 1e-3f);
    }
    EXPECT_TRUE(layout.fits);
}

// Each width has to hold the longest word of the sentence at size 20. expectedLines never splits a
// word while layoutText does, so a narrower value would make the two disagree.
INSTANTIATE_TEST_SUITE_P(Widths, Wrapping, testing::Values(120.0f, 200.0f, 333.0f, 640.0f));

TEST(TextLayout, SplitsAWordWiderThanTheBoxBetweenLetters) {
    const std::string word = "Donaudampfschifffahrtsgesellschaft";
    const TextLayout layout = layoutText(regularFont(), word, style(20), {{0, -400}, {90, 0}});
    ASSERT_GT(layout.lines.size(), 3u);
    int glyphs = 0;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 90.0f);
        EXPECT_GT(line.glyphCount, 0);
        glyphs += line.glyphCount;
    }
    // The word is plain ASCII, so its 34 bytes are 34 letters. An equal glyph total shows that
    // splitting neither loses nor repeats a letter and adds no hyphen.
    EXPECT_EQ(static_cast<size_t>(glyphs), word.size());
}

TEST(TextLayout, BreaksAfterAHyphenKeepingIt) {
    const Font& font = regularFont();
    // One unit of slack lets the hyphen fit but not the letter after it, so the only good break is
    // right behind the hyphen.
    const float width = measureText(font, "sausage-", 20).x + 1;
    const TextLayout layout = layoutText(font, "sausage-dog", style(20), {{0, -200}, {width, 0}});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].glyphCount, 8);
    // Glyphs of all lines share one array in reading order, so index 7 is the eighth and last
    // glyph of the first line.
    EXPECT_EQ(layout.glyphs[7].glyph, font.glyphIndex(U'-'));
}

struct AlignmentCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
};

class Alignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(Alignment, PlacesTheBlockAgainstTheRightSidesOfTheBox) {
    const Font& font = regularFont();
    // The box is 200 by 200 with its centre at (200, 150), which gives the expected values below.
    const Rect box{{100, 50}, {300, 250}};
    const float size = 24;
    // Two lines of different width show that each line is aligned by its own width and not by that
    // of the block.
    const TextLayout layout = layoutText(font, "Ab\nWide line", style(size, GetParam().horizontal, GetParam().vertical), box);
    ASSERT_EQ(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        switch (GetParam().horizontal) {
            case HorizontalAlignment::Left: EXPECT_FLOAT_EQ(line.left, 100); break;
            case HorizontalAlignment::Center: EXPECT_FLOAT_EQ(line.left + line.width / 2, 200); break;
            case HorizontalAlignment::Right: EXPECT_FLOAT_EQ(line.left + line.width, 300); break;
        }
    }
    // Two lines need one full line, ascent minus descent, plus one step of lineHeight to the
    // second baseline. The descent is negative, being below the baseline, so subtracting it adds
    // height.
    const float blockHeight = (font.ascent() - font.descent() + font.lineHeight()) * size;
    EXPECT_NEAR(layout.bounds.size().y, blockHeight, 1e-3f);
    switch (GetParam().vertical) {
        case VerticalAlignment::Top: EXPECT_FLOAT_EQ(layout.bounds.max.y, 250); break;
        case VerticalAlignment::Middle: EXPECT_FLOAT_EQ(layout.bounds.center().y, 150); break;
        case VerticalAlignment::Bottom: EXPECT_FLOAT_EQ(layout.bounds.min.y, 50); break;
    }
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, layout.bounds.max.y - font.ascent() * size);
}

INSTANTIATE_TEST_SUITE_P(
    AllNine, Alignment,
    testing::ValuesIn([] {
        // Three horizontal times three vertical values give nine cases. The lambda is called on
        // the spot, since ValuesIn takes a finished container.
        std::vector<AlignmentCase> cases;
        for (auto h : {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right})
            for (auto v : {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom}) cases.push_back({h, v});
        return cases;
    }()));

// With min equal to max the box is only an anchor point. The text is centred on it, and fits stays
// true although the text is larger than the box.
TEST(TextLayout, AlignsAroundAPointWhenTheBoxHasNoSize) {
    const TextLayout layout = layoutText(regularFont(), "Open the safe!", style(1, HorizontalAlignment::Center, VerticalAlignment::Middle),
                                         {{3, -2}, {3, -2}});
    ASSERT_EQ(layout.lines.size(), 1u) << "a box without width never wraps";
    EXPECT_NEAR(layout.bounds.center().x, 3, 1e-5f);
    EXPECT_NEAR(layout.bounds.center().y, -2, 1e-5f);
    EXPECT_TRUE(layout.fits);
}

TEST(TextLayout, StartsALineAtEveryNewlineAndStepsByTheLineSpacing) {
    const Font& font = regularFont();
    LayoutStyle s = style(10);
    s.lineSpacing = 1.5f;
    // The breaks give "one", "two", an empty line, "four" and a last empty line. The pair \r\n
    // counts as a single break; two breaks would make six lines.
    const TextLayout layout = layoutText(font, "one\ntwo\r\n\nfour\n", s, {{0, -500}, {500, 0}});
    ASSERT_EQ(layout.lines.size(), 5u) << "an empty line and a trailing newline both count";
    EXPECT_EQ(layout.lines[2].glyphCount, 0);
    EXPECT_EQ(layout.lines[3].glyphCount, 4);
    for (size_t i = 1; i < layout.lines.size(); ++i) {
        // The earlier baseline is the higher one, so the difference is positive. The spacing
        // factor scales the step between baselines: lineHeight times size 10 times 1.5.
        EXPECT_NEAR(layout.lines[i - 1].baseline - layout.lines[i].baseline, font.lineHeight() * 10 * 1.5f, 1e-4f);
    }
}

TEST(TextLayout, IgnoresTrailingSpacesWhenAligning) {
    // Returns the first line by value, since the layout it comes from is a temporary.
    const auto centred = [](const char* text) {
        return layoutText(regularFont(), text, style(30, HorizontalAlignment::Center), {{0, -100}, {400, 0}}).lines[0];
    };
    EXPECT_FLOAT_EQ(centred("Hi   ").left, centred("Hi").left);
    EXPECT_FLOAT_EQ(centred("Hi   ").width, centred("Hi").width);
}

TEST(TextLayout, AppliesKerningBetweenLetters) {
    const Font& font = regularFont();
    const float kerned = measureText(font, "AV", 100).x;
    // The width without kerning is the sum of both advances. At size 100 the pair must come out
    // more than one unit narrower, so rounding cannot pass for kerning.
    const float plain = (font.advance(font.glyphIndex(U'A')) + font.advance(font.glyphIndex(U'V'))) * 100;
    EXPECT_LT(kerned, plain - 1);
    // The empty box neither wraps nor limits the text. Kerning has to move the pen of the second
    // glyph, not only reduce the measured width.
    const TextLayout layout = layoutText(font, "AV", style(100), {});
    EXPECT_NEAR(layout.glyphs[1].pen.x - layout.glyphs[0].pen.x,
                (font.advance(font.glyphIndex(U'A')) + font.kerning(font.glyphIndex(U'A'), font.glyphIndex(U'V'))) * 100, 1e-3f);
}

TEST(TextLayout, MeasuresOneLineAndWrappedBlocks) {
    const Font& font = regularFont();
    const Vec2 line = measureText(font, "Which bag is heavier?", 20);
    // A single line measures ascent minus descent. lineHeight enters only as the step to a further
    // line, as the wrapped block below shows.
    EXPECT_NEAR(line.y, (font.ascent() - font.descent()) * 20, 1e-4f);
    // The limit of 60 % of the full width forces exactly one break. The width returned is that of
    // the longest line, hence below the limit.
    const Vec2 wrapped = measureText(font, "Which bag is heavier?", 20, line.x * 0.6f);
    EXPECT_NEAR(wrapped.y, line.y + font.lineHeight() * 20, 1e-4f);
    EXPECT_LT(wrapped.x, line.x * 0.6f);
    EXPECT_EQ(measureText(font, "", 20).x, 0);
}

TEST(TextLayout, AutoShrinkFindsTheLargestSizeThatFits) {
    const Font& font = regularFont();
    const Rect box{{0, 0}, {300, 80}};
    LayoutStyle s = style(60);
    s.autoShrink = true;
    const std::string text = "Help Tibble get the sausage before the dog wakes up.";
    const TextLayout layout = layoutText(font, text, s, box);
    EXPECT_TRUE(layout.fits);
    EXPECT_LT(layout.size, 60);
    EXPECT_LE(layout.bounds.size().y, 80.0f + 1e-3f);
    // Fixes how close the search must come: the size found fits, and one 2 % larger does not.
    // Shrinking is turned off so that the larger size is laid out as given.
    s.size = layout.size * 1.02f;
    s.autoShrink = false;
    EXPECT_FALSE(layoutText(font, text, s, box).fits) << "a size 2 % larger would overflow";

    s.size = 10;
    s.autoShrink = true;
    // The requested size is an upper bound: shrinking never enlarges text to fill a roomy box.
    EXPECT_FLOAT_EQ(layoutText(font, text, s, {{0, 0}, {900, 80}}).size, 10) << "text that fits keeps its size";

    s.size = 40;
    s.minSize = 20;
    // Even at the minimum of 20 the text cannot fit into 50 by 10. The search stops at minSize and
    // reports the overflow instead of going below it.
    const TextLayout tooSmallBox = layoutText(font, text, s, {{0, 0}, {50, 10}});
    EXPECT_FLOAT_EQ(tooSmallBox.size, 20);
    EXPECT_FALSE(tooSmallBox.fits);
}

TEST(TextLayout, AutoShrinkPrefersASizeThatKeepsWordsWhole) {
    // A narrow, tall box: at the full size the long word would be split between letters and still
    // fit the height. Shrinking must win over splitting.
    const Font& font = regularFont();
    LayoutStyle s = style(40);
    s.autoShrink = true;
    const std::string word = "Demn\u00e4chst";
    const float wordWidth = measureText(font, word, 40).x;
    // The width is 70 % of the word at size 40, so the word stays whole up to about 40 * 0.7 = 28.
    // The limit of 28.4 checked below leaves a little room for the search.
    const Rect box{{0, 0}, {wordWidth * 0.7f, 400}};
    const TextLayout layout = layoutText(font, word, s, box);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(layout.lines.size(), 1u) << "the word stays in one piece";
    EXPECT_LT(layout.size, 40 * 0.71f);
}

TEST(TextLayout, ReportsOverflowWithoutShrinking) {
    const Font& font = regularFont();
    const TextLayout wrapped = layoutText(font, "far too long for the box", style(20), {{0, 0}, {40, 30}});
    EXPECT_GT(wrapped.lines.size(), 1u);
    EXPECT_FALSE(wrapped.fits) << "wrapped lines fit the width but not the height";
    LayoutStyle noWrap = style(20);
    noWrap.wrap = false;
    // The zero height sets no limit, so only the width of the unbroken line can make fits false.
    const TextLayout oneLine = layoutText(font, "far too long for the box", noWrap, {{0, 0}, {40, 0}});
    EXPECT_EQ(oneLine.lines.size(), 1u);
    EXPECT_FALSE(oneLine.fits);
}

TEST(TextLayout, KeepsGoingThroughInvalidBytesAndMissingLetters) {
    const Font& font = regularFont();
    const TextLayout layout = layoutText(font, "a\xFF\xE4\xB8\xAD\x80z\t\x01", style(20), {});
    ASSERT_EQ(layout.glyphs.size(), 5u) << "a, U+FFFD, a missing Han letter, U+FFFD, z; tab and control byte blank";
    EXPECT_EQ(layout.glyphs[1].glyph, font.glyphIndex(kReplacementCharacter));
    EXPECT_EQ(layout.glyphs[2].glyph, kMissingGlyph);
    // A missing glyph moves the pen by its own advance, so the letter after it does not land on
    // top of it.
    EXPECT_NEAR(layout.glyphs[3].pen.x - layout.glyphs[2].pen.x, font.advance(kMissingGlyph) * 20, 1e-3f);
}

TEST(TextLayout, EmptyTextIsOneEmptyLine) {
    const TextLayout layout = layoutText(regularFont(), "", style(20, HorizontalAlignment::Center, VerticalAlignment::Middle),
                                         {{0, 0}, {100, 100}});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_TRUE(layout.glyphs.empty());
    // The empty line still has the height of a line, so the block can be centred in the box, for
    // instance to place a cursor.
    EXPECT_FLOAT_EQ(layout.bounds.center().y, 50);
}

TEST(TextLayout, ParsesAuthoredAlignmentNames) {
    HorizontalAlignment h = HorizontalAlignment::Left;
    // Names are matched without regard to case, and the type of the second argument selects the
    // horizontal or the vertical set.
    EXPECT_TRUE(parseAlignment("Center", h));
    EXPECT_EQ(h, HorizontalAlignment::Center);
    EXPECT_TRUE(parseAlignment("right", h));
    EXPECT_EQ(h, HorizontalAlignment::Right);
    // An unknown name returns false and leaves the output alone, so h still holds Right from the
    // call before.
    EXPECT_FALSE(parseAlignment("middle-ish", h));
    EXPECT_EQ(h, HorizontalAlignment::Right);
    VerticalAlignment v = VerticalAlignment::Top;
    EXPECT_TRUE(parseAlignment("BOTTOM", v));
    EXPECT_EQ(v, VerticalAlignment::Bottom);
    EXPECT_FALSE(parseAlignment("left", v));
}

}  // namespace
}  // namespace engine
