/*
 * Builds the background tune as one list of notes timed in eighths, from chord names and melody
 * strings kept here as constants. backgroundScore lays four sections end to end through
 * addSection. For each bar that function cuts the chord text into spans, has the comping, bass and
 * arpeggio helpers write over every span, and then adds the drums for the whole bar. The section's
 * melody is parsed in one pass afterwards and appended. The helpers all push onto the same vector,
 * so the notes are grouped by section and part, not sorted by start time.
 */
#include "engine/audio/MusicScore.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace engine::music {

namespace {

// Melodies, one string per section, eight eighths to a bar.
constexpr const char* kMelodyA =
    "E5:3 D5:1 C5:2 G4:2 | A4:2 C5:2 E5:3 D5:1 | F5:3 E5:1 C5:2 A4:2 | B4:2 D5:2 G5:4 |"
    "E5:3 D5:1 C5:2 E5:2 | A5:3 G5:1 E5:2 C5:2 | D5:2 F5:2 B4:2 D5:2 | C5:6 -:2";
constexpr const char* kMelodyB =
    "-:2 C5:1 F5:1 A5:3 G5:1 | G5:2 F5:1 D5:1 B4:4 | -:2 B4:1 E5:1 G5:3 F5:1 | E5:2 D5:1 C5:1 A4:4 |"
    "-:2 A4:1 C5:1 F5:2 A5:2 | G5:3 D5:1 B4:2 D5:2 | C5:2 E5:2 G5:2 C6:2 | B5:2 G5:2 D5:4";
constexpr const char* kMelodyA2 =
    "E5:3 D5:1 C5:1 D5:1 E5:1 G5:1 | A5:2 G5:1 E5:1 C5:2 E5:2 | F5:3 E5:1 D5:1 C5:1 A4:2 |"
    "B4:2 D5:1 G5:1 B5:2 A5:1 G5:1 | E5:3 D5:1 C5:2 G5:2 | A5:3 C6:1 B5:1 A5:1 G5:1 E5:1 |"
    "F5:2 A5:2 G5:1 F5:1 D5:2 | C5:4 -:4";
constexpr const char* kMelodyBridge =
    "A4:4 C5:2 E5:2 | F5:4 E5:2 C5:2 | E5:4 G5:2 E5:2 | D5:6 -:2 |"
    "F5:3 E5:1 D5:2 A4:2 | G5:3 F5:1 E5:2 B4:2 | A4:2 C5:2 F5:2 A5:2 | G5:4 F5:2 D5:2";

// The voicing runs from low to high, which the arpeggio relies on to rise and fall.
struct Chord {
    std::string_view name;
    int voicing[3];  // close voicing around C5
    int bassRoot;    // between E2 and D3
};

constexpr Chord kChords[] = {
    {"C", {64, 67, 72}, 48}, {"Dm", {62, 65, 69}, 50}, {"Em", {64, 67, 71}, 40},
    {"F", {65, 69, 72}, 41}, {"G", {62, 67, 71}, 43},  {"Am", {64, 69, 72}, 45},
};

// Returns a reference into the static table, so spans may keep its address. An unknown name falls
// back to C, the first entry.
const Chord& chord(std::string_view name) {
    for (const Chord& c : kChords)
        if (c.name == name) return c;
    return kChords[0];
}

// Each bar holds one chord, or two ("Dm G") that share it by halves.
using Bar = std::string_view;
constexpr Bar kChordsA[8] = {"C", "Am", "F", "G", "C", "Am", "Dm G", "C"};
constexpr Bar kChordsB[8] = {"F", "G", "Em", "Am", "F", "G", "C", "G"};
constexpr Bar kChordsBridge[8] = {"Am", "F", "C", "G", "Dm", "Em", "F", "G"};

enum class Comping { Calm, Syncopated, Held };
enum class Groove { Light, Driving, Full, Sparse };

// `chords` must point to eight bars, because addSection reads that many without a count.
struct Section {
    const Bar* chords;
    const char* melody;
    Instrument melodyInstrument;
    Comping comping;
    Groove groove;
    bool arpeggio;
};

void add(std::vector<Note>& out, Instrument instrument, int pitch, int start, int length, float velocity, float pan) {
    out.push_back({instrument, pitch, start, length, velocity, pan, false});
}

// The chords of one bar with the eighth each starts at and how long it lasts.
struct ChordSpan {
    const Chord* chord;
    int start;
    int length;
};

// Fills `spans` and returns how many entries are set; with one chord the second stays
// uninitialised. "Dm G" in a bar starting at eighth 48 gives Dm over 48 to 51 and G over 52 to 55.
// The halves must be parted by exactly one space, or the second name would not match the table.
int splitBar(Bar bar, ChordSpan spans[2], int barStart) {
    const size_t space = bar.find(' ');
    if (space == Bar::npos) {
        spans[0] = {&chord(bar), barStart, 8};
        return 1;
    }
    spans[0] = {&chord(bar.substr(0, space)), barStart, 4};
    spans[1] = {&chord(bar.substr(space + 1)), barStart + 4, 4};
    return 2;
}

void addComping(std::vector<Note>& out, const ChordSpan& span, Comping comping) {
    struct Hit { int at, length; float velocity; };
    static constexpr Hit kCalm[] = {{0, 4, 0.34f}, {4, 4, 0.27f}};
    static constexpr Hit kSyncopated[] = {{0, 3, 0.32f}, {3, 3, 0.25f}, {6, 2, 0.23f}};
    static constexpr Hit kHeld[] = {{0, 8, 0.3f}};
    // The patterns differ in length, so each is wrapped in a span; as bare arrays they would decay
    // to pointers here and lose their counts.
    std::span<const Hit> hits = comping == Comping::Calm ? std::span<const Hit>(kCalm)
                              : comping == Comping::Syncopated ? std::span<const Hit>(kSyncopated)
                                                               : std::span<const Hit>(kHeld);
    for (const Hit& hit : hits) {
        // Stopping at the first hit outside the span needs the hits ordered by `at`. On a half bar
        // the syncopated pattern keeps the hit at 0 in full, cuts the one at 3 to a single eighth
        // and drops the one at 6.
        if (hit.at >= span.length) break;
        const int length = std::min(hit.length, span.length - hit.at);
        for (int k = 0; k < 3; ++k)
            add(out, Instrument::Keys, span.chord->voicing[k], span.start + hit.at, length, hit.velocity, -0.35f + 0.1f * k);
    }
}

// The patterns are written for a full bar and restart with every span. In a half bar the notes
// from eighth 4 on are dropped, so the chord gets only its root.
void addBass(std::vector<Note>& out, const ChordSpan& span, Groove groove, bool lastBar) {
    const int root = span.chord->bassRoot;
    auto bass = [&](int pitch, int at, int length, float velocity) {
        if (at < span.length) add(out, Instrument::Bass, pitch, span.start + at, std::min(length, span.length - at), velocity, 0.0f);
    };
    // Tested before the groove, so the walk replaces the section's usual pattern. On G it plays
    // 43, 45, 47, one semitone below the C3 (48) that opens the tune.
    if (lastBar) {  // walk up into the top of the loop: G2 .. B2 -> C3
        bass(root, 0, 4, 0.7f);
        bass(root + 2, 4, 2, 0.55f);
        bass(root + 4, 6, 2, 0.6f);
    } else if (groove == Groove::Sparse) {
        bass(root, 0, 8, 0.65f);
    } else if (groove == Groove::Light) {
        bass(root, 0, 4, 0.7f);
        bass(root, 4, 2, 0.5f);
        // Seven semitones up is the fifth, and twelve, used below, is the octave.
        bass(root + 7, 6, 2, 0.5f);
    } else {
        bass(root, 0, 3, 0.75f);
        bass(root, 3, 1, 0.45f);
        bass(root + 7, 4, 2, 0.55f);
        bass(root + 12, 6, 2, 0.45f);
    }
}

void addArpeggio(std::vector<Note>& out, const ChordSpan& span) {
    // Up and down through the three voices. The table covers one bar, so a span must not be longer
    // than 8 eighths.
    static constexpr int kOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < span.length; ++e)
        add(out, Instrument::Mallet, span.chord->voicing[kOrder[e]], span.start + e, 1, e % 2 ? 0.16f : 0.22f, 0.45f);
}

void addDrums(std::vector<Note>& out, Groove groove, int bar, int barStart, bool lastBar) {
    auto hit = [&](Instrument instrument, int at, float velocity, float pan) {
        // The pitch field carries a variant from 0 to 3, moving on by one with each eighth and
        // each bar. Bar 0 starts 0, 1, 2, 3 and bar 1 starts 1, 2, 3, 0, so neighbouring bars do
        // not repeat exactly.
        add(out, instrument, (bar + at) % 4, barStart + at, 1, velocity, pan);
    };
    for (int e = 0; e < 8; ++e) {
        const bool offBeat = e % 2 == 1;
        if (groove != Groove::Sparse) hit(Instrument::Shaker, e, offBeat ? 0.4f : 0.22f, 0.3f);
        else if (!offBeat) hit(Instrument::Shaker, e, 0.25f, 0.3f);
    }
    // `bar` counts from the start of the section, not of the tune, so Light brings the kick in for
    // its second half.
    const bool kick = groove == Groove::Driving || groove == Groove::Full || (groove == Groove::Light && bar >= 4);
    if (kick) {
        hit(Instrument::Kick, 0, 0.6f, 0.0f);
        hit(Instrument::Kick, 4, 0.5f, 0.0f);
        if (groove == Groove::Full && bar % 2 == 1) hit(Instrument::Kick, 3, 0.35f, 0.0f);
    }
    if (groove == Groove::Driving || groove == Groove::Full) {
        hit(Instrument::Snap, 2, 0.4f, -0.15f);
        hit(Instrument::Snap, 6, 0.45f, -0.15f);
        if (groove == Groove::Full && bar == 7) hit(Instrument::Snap, 7, 0.3f, -0.15f);
    }
    if (lastBar)  // a soft lift back into the top
        for (int e = 4; e < 8; ++e) hit(Instrument::Snap, e, 0.18f + 0.06f * static_cast<float>(e - 4), -0.15f);
}

void addSection(Score& score, const Section& section, int firstBar, bool endsTune) {
    for (int bar = 0; bar < 8; ++bar) {
        const int barStart = (firstBar + bar) * 8;
        const bool lastBar = endsTune && bar == 7;
        ChordSpan spans[2];
        const int count = splitBar(section.chords[bar], spans, barStart);
        for (int k = 0; k < count; ++k) {
            addComping(score.notes, spans[k], section.comping);
            addBass(score.notes, spans[k], section.groove, lastBar);
            if (section.arpeggio) addArpeggio(score.notes, spans[k]);
        }
        addDrums(score.notes, section.groove, bar, barStart, lastBar);
    }
    const float melodyVelocity = section.melodyInstrument == Instrument::Mallet ? 0.62f : 0.55f;
    const Melody melody = parseMelody(section.melody, firstBar * 8, section.melodyInstrument, melodyVelocity, 0.1f);
    // Checked only in builds with assertions on. Each section's melody starts from its own first
    // bar, so a wrong length would leave a gap or an overlap at the section's end without shifting
    // later sections.
    assert(melody.eighths == 64 && "backgroundScore: every melody must fill exactly its eight bars");
    for (Note note : melody.notes) {
        // parseMelody leaves the echo off, so it is switched on here, for the melody alone.
        note.echo = true;
        score.notes.push_back(note);
    }
}

// "C#5" -> 73; -1 when it is not a pitch.
int parsePitch(std::string_view text) {
    // Counted from C, where the octave number changes: A5 is 9 + 12 * 6 = 81.
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.empty()) return -1;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') return -1;
    int pitch = kSteps[letter - 'a'];
    size_t at = 1;
    // Only the second character can be an accidental, so "bb4" reads as B flat. It may cross the
    // octave: "Cb5" gives 71, the same as B4.
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) pitch += text[at++] == '#' ? 1 : -1;
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    // One octave digit is read and anything after it is ignored. The lowest result is 11, from
    // "Cb0", so -1 cannot be mistaken for a pitch.
    return pitch + 12 * (text[at] - '0' + 1);
}

}  // namespace

Melody parseMelody(const char* text, int firstEighth, Instrument instrument, float velocity, float pan) {
    Melody melody;
    std::vector<Note>& notes = melody.notes;
    int at = firstEighth;
    std::string_view rest(text);
    while (!rest.empty()) {
        // Bar lines are skipped like spaces; they carry no timing and are not checked against the
        // lengths.
        const size_t skip = rest.find_first_not_of(" |");
        if (skip == std::string_view::npos) break;
        rest.remove_prefix(skip);
        // For the last token the search returns npos, the largest size_t, and min turns that into
        // the remaining length.
        const size_t end = std::min(rest.find_first_of(" |"), rest.size());
        const std::string_view token = rest.substr(0, end);
        rest.remove_prefix(end);
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) continue;
        const int length = std::atoi(std::string(token.substr(colon + 1)).c_str());
        // atoi gives 0 for text that is not a number, so such a token is dropped and takes no
        // time.
        if (length <= 0) continue;
        const std::string_view pitchText = token.substr(0, colon);
        if (pitchText != "-") {
            const int pitch = parsePitch(pitchText);
            if (pitch >= 0) {
                // Notes on the beat speak a little louder than those between.
                const float accent = (at - firstEighth) % 2 == 0 ? 1.0f : 0.85f;
                notes.push_back({instrument, pitch, at, length, velocity * accent, pan, false});
            }
        }
        at += length;
    }
    melody.eighths = at - firstEighth;
    return melody;
}

// The first bars 0, 8, 16 and 24 tile the 32 bars that Score holds by default. Nothing here sets
// that count, so adding or removing a section means changing it too. Only the last section passes
// true, which gives its final bar the bass walk and the snap lift.
Score backgroundScore() {
    const Section a{kChordsA, kMelodyA, Instrument::Keys, Comping::Calm, Groove::Light, false};
    const Section b{kChordsB, kMelodyB, Instrument::Keys, Comping::Syncopated, Groove::Driving, true};
    const Section a2{kChordsA, kMelodyA2, Instrument::Keys, Comping::Syncopated, Groove::Full, false};
    const Section bridge{kChordsBridge, kMelodyBridge, Instrument::Mallet, Comping::Held, Groove::Sparse, false};
    Score score;
    addSection(score, a, 0, false);
    addSection(score, b, 8, false);
    addSection(score, a2, 16, false);
    addSection(score, bridge, 24, true);
    return score;
}

}  // namespace engine::music
