#pragma once
// SoundKit: the stock sounds and music, synthesised at start-up (the effects in a few milliseconds,
// the music streamed, on a worker once the library starts making it; see bench/bench_audio). The game fills
// its AudioLibrary with them and its authored clip fields name them.
//
//   click   soft interface click            pop     short bubbly pop
//   tap     light wooden tick                whoosh  airy swoosh (stereo)
//   chime   two bell notes (a hint)          win     bright rising arpeggio ending on a chord (~1.3 s)
//   coin    two-note pickup (keys)           music   gentle looping background tune (stereo, > 30 s)
//
// Levels: effects peak between -7 and -2.5 dBFS, the music peaks at about -9 dBFS, so it sits under
// them. Every clip starts and ends at silence; the music loops seamlessly.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"

#include <memory>
#include <vector>

namespace engine::kit {

inline constexpr const char* kClick = "click";
inline constexpr const char* kTap = "tap";
inline constexpr const char* kChime = "chime";
inline constexpr const char* kWin = "win";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kPop = "pop";
inline constexpr const char* kWhoosh = "whoosh";
inline constexpr const char* kMusic = "music";

// The short effects, at a sample rate of 44100 or 48000.
[[nodiscard]] std::vector<ClipPtr> synthesiseEffects(int sampleRate);
// The background tune as the game plays it: streamed (AudioClip::streamed), made a short way ahead
// of each voice playing it once the library starts making it.
[[nodiscard]] ClipPtr streamedMusic(int sampleRate);
// The same tune made whole, by reading its stream a loop long (tools and tests that read samples).
[[nodiscard]] ClipPtr synthesiseMusic(int sampleRate);
// Every clip of the kit, added to the library under the names above; the music is made once the
// library starts making it (AudioLibrary::startMaking).
void addSoundKit(AudioLibrary& library, int sampleRate);

} // namespace engine::kit
