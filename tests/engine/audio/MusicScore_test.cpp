/*
 * Checks note timing in eighths: a parsed melody string is held against a table worked out by
 * hand, and the finished background score against its own length. The second test gathers the
 * notes flagged echo, sorts them by start and compares neighbours, so an overlap shows whatever
 * order the score stores its notes in.
 */
#include "engine/audio/MusicScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace engine::music {
namespace {

TEST(MusicScore, ParsesPitchesRestsAndSkipsBadTokensWithoutLosingTime) {
    const Melody m = parseMelody("C4:2 -:2 F#4:1 Bb3:3 | x9:2 E5:0 G9:1 nonsense", 8, Instrument::Mallet, 0.5f, 0.1f);
    struct Expected {
        int pitch, start, length;
    };
    // The first note starts at the offset 8. Bb3 ends at 16, the unreadable x9:2 still takes its
    // two eighths, so G9 falls at 18; E5:0 takes no time and gives no note.
    const Expected expected[] = {{60, 8, 2}, {66, 12, 1}, {58, 13, 3}, {127, 18, 1}};
    ASSERT_EQ(m.notes.size(), std::size(expected));
    for (size_t i = 0; i < m.notes.size(); ++i) {
        EXPECT_EQ(m.notes[i].pitch, expected[i].pitch) << i;
        EXPECT_EQ(m.notes[i].start, expected[i].start) << i;
        EXPECT_EQ(m.notes[i].length, expected[i].length) << i;
        EXPECT_EQ(m.notes[i].instrument, Instrument::Mallet);
    }
    // Counted from the melody's own start, rests and skipped tokens included: 2+2+1+3+2+0+1 = 11,
    // not the end position 19.
    EXPECT_EQ(m.eighths, 11);
    EXPECT_GT(m.notes[0].velocity, m.notes[2].velocity) << "on the beat louder than between";
}

TEST(MusicScore, TheTuneFitsItsBarsAndItsMelodyIsOneLine) {
    const Score score = backgroundScore();  // asserts that each section's melody fills its bars
    EXPECT_EQ(score.bars, 32);
    std::vector<Note> melody;
    std::map<Instrument, int> perInstrument;
    for (const Note& n : score.notes) {
        ASSERT_GE(n.start, 0);
        ASSERT_LE(n.start + n.length, score.eighths()) << "nothing is written past the loop point";
        ASSERT_GT(n.velocity, 0.0f);
        ASSERT_LE(n.velocity, 1.0f);
        ++perInstrument[n.instrument];
        if (n.echo) melody.push_back(n);
    }
    std::sort(melody.begin(), melody.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
    for (size_t i = 1; i < melody.size(); ++i)
        EXPECT_LE(melody[i - 1].start + melody[i - 1].length, melody[i].start) << "melody notes overlap at " << i;
    EXPECT_EQ(perInstrument.size(), static_cast<size_t>(kInstrumentCount)) << "every instrument plays";
}

}  // namespace
}  // namespace engine::music
