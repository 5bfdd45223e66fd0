#pragma once
// MusicScore: the background tune as notes. 32 bars of 4/4 at 100 bpm in C major, in four
// sections of eight bars: A (keys melody, calm comping, shaker; a soft kick comes in half way),
// B (an answering melody, syncopated comping, a mallet arpeggio, kick and snaps), A' (the first
// melody embellished, full band) and a bridge (mallet melody over held chords, no kick) whose last
// bar turns back to the top, so that the loop point is a plain V - I.

#include <cstdint>
#include <vector>

namespace engine::music {

enum class Instrument : uint8_t { Keys, Mallet, Bass, Kick, Snap, Shaker };
inline constexpr int kInstrumentCount = 6;

struct Note {
    Instrument instrument = Instrument::Keys;
    int pitch = 60;       // MIDI note; for drums, a variant number
    int start = 0;        // in eighths from the top
    int length = 1;       // in eighths
    float velocity = 0.5f;
    float pan = 0.0f;     // -1 left .. 1 right
    bool echo = false;    // sent to the echo (the melody)
};

struct Score {
    float bpm = 100.0f;
    int bars = 32;
    std::vector<Note> notes;

    [[nodiscard]] int eighths() const { return bars * 8; }
};

// The tune.
[[nodiscard]] Score backgroundScore();

struct Melody {
    std::vector<Note> notes;
    int eighths = 0;  // length of the line, rests included
};

// Parses a melody written as bars separated by '|', each note "E5:3" (pitch, length in eighths)
// or a rest "-:2", into notes starting at eighth `firstEighth`. A token that is not a note is
// skipped (an unknown pitch still takes its time, so the rest of the line keeps its place).
[[nodiscard]] Melody parseMelody(const char* text, int firstEighth, Instrument instrument, float velocity, float pan);

}  // namespace engine::music
