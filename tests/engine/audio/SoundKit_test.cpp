/*
 * Checks the synthesised sound kit at two sample rates, both as stored samples and as the mixer
 * plays it. Kits and whole tunes are cached per rate and shared by the tests, so they are handed
 * out as const. Small measuring helpers (hash, peak, single-frequency strength, seam detection)
 * turn clips into numbers, and the tests compare these with recorded values, with limits or with
 * one another. The streamed music is compared sample by sample with the tune made whole.
 */
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundKit.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <span>

namespace engine::kit {
namespace {

// The kit is made once per rate for the whole suite (its music streamed, never made here).
const AudioLibrary& kitAt(int rate) {
    // Map nodes do not move when another rate is added, so a reference returned earlier stays
    // valid.
    static std::map<int, AudioLibrary> kits;
    auto [it, made] = kits.try_emplace(rate);
    if (made) addSoundKit(it->second, rate);
    return it->second;
}

// The tune made whole, once per rate.
const AudioClip& wholeMusicAt(int rate) {
    static std::map<int, ClipPtr> tunes;
    // A rate not seen before gets a null pointer here, which is what makes the next line build the
    // tune.
    ClipPtr& tune = tunes[rate];
    if (!tune) tune = synthesiseMusic(rate);
    return *tune;
}

// Mixes in a whole 16-bit sample per step, not a byte. The recorded hashes depend on exactly this
// start value and step, so a change here invalidates them even if the tune is the same.
uint64_t fnv1a(std::span<const int16_t> samples) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : samples) {
        // The cast stops a negative sample from being sign-extended: -1 enters as 0xffff and
        // leaves the upper 48 bits of h alone.
        h ^= static_cast<uint16_t>(s);
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<float> channel(const AudioClip& clip, int c) {
    std::vector<float> out(static_cast<size_t>(clip.frames()));
    for (int64_t f = 0; f < clip.frames(); ++f)
        out[static_cast<size_t>(f)] = clip.sample(f, c);
    return out;
}

float peakOf(const AudioClip& clip) {
    float p = 0;
    for (int c = 0; c < clip.channels(); ++c)
        for (float s : channel(clip, c))
            p = std::max(p, std::fabs(s));
    return p;
}

// Strength of one frequency in a stretch of samples (Goertzel), normalised by its length.
float strengthAt(const std::vector<float>& s, int rate, float hz, float from, float to) {
    // The times are in seconds and the end is cut to the samples there are. The start must lie
    // before that end, because the result is divided by b - a.
    const auto a = static_cast<size_t>(from * static_cast<float>(rate));
    const auto b = std::min(s.size(), static_cast<size_t>(to * static_cast<float>(rate)));
    const double w = 2.0 * M_PI * hz / rate;
    double s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        const double s0 = s[i] + 2.0 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The last two states give the magnitude of the whole stretch. Dividing by its length lets
    // stretches of different duration be compared: a steady sine of amplitude A comes out near A /
    // 2.
    return static_cast<float>(std::sqrt(s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) /
                              static_cast<double>(b - a));
}

float noteHz(int midi) {
    // Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// A jump between two neighbouring samples larger than nearly every one inside the signal is a click.
bool clicksBetween(const std::vector<float>& s, float before, float after) {
    // Needs at least two samples.
    std::vector<float> steps(s.size() - 1);
    for (size_t i = 1; i < s.size(); ++i)
        steps[i - 1] = std::fabs(s[i] - s[i - 1]);
    // Puts the 99.9th percentile step in its place without a full sort. With 3386880 samples there
    // are 3386879 steps and the index is 3383492, so a few thousand steep steps inside the music
    // do not raise the limit.
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                     steps.end());
    const float usual = steps[steps.size() * 999 / 1000];
    return std::fabs(after - before) > usual;
}

// The parameter is the sample rate in Hz.
class SoundKitTest : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Rates, SoundKitTest, ::testing::Values(44100, 48000));

TEST_P(SoundKitTest, HoldsEveryClipAtTheRateAskedFor) {
    const AudioLibrary& kit = kitAt(GetParam());
    EXPECT_EQ(kit.names(),
              (std::vector<std::string>{kChime, kClick, kCoin, kMusic, kPop, kTap, kWhoosh, kWin}));
    for (const std::string& name : kit.names())
        EXPECT_EQ(kit.find(name)->sampleRate(), GetParam()) << name;
    EXPECT_TRUE(kit.find(kMusic)->streams()) << "the music is streamed, never held whole";
}

TEST_P(SoundKitTest, TheTuneKeepsItsSamplesToTheBit) {
    // Recorded from the tune as it was held whole before it was streamed: a change of the score, the
    // voices or the mix changes these, and must be listened to before they are recorded again.
    const std::map<int, uint64_t> recorded = {{44100, 0xfbc0d53186239c1dull}, {48000, 0x0d8b2c850451e3c2ull}};
    const AudioClip& tune = wholeMusicAt(GetParam());
    // Both counts are 76.8 seconds, so the tune lasts equally long at either rate.
    EXPECT_EQ(tune.frames(), GetParam() == 44100 ? 3386880 : 3686400);
    EXPECT_EQ(fnv1a(tune.int16Samples()), recorded.at(GetParam()));
}

TEST_P(SoundKitTest, TheStreamedTuneIsTheWholeTuneToTheBitAcrossLoopsDryRingsAndRestarts) {
    const int rate = GetParam();
    const AudioClip& whole = wholeMusicAt(rate);
    const ClipPtr streamed = streamedMusic(rate);
    Mixer mixer(rate);
    VoiceId voice = mixer.play(streamed, {.loop = true});
    const std::atomic<bool> goOn{false};
    constexpr int kBuffer = 4096;
    std::vector<float> out(2 * kBuffer);
    int64_t heard = 0;
    int held = 0;
    // Stretches of 150 buffers, in turn: topped up before each buffer; left to run dry for 40; moved
    // on unheard to just before the loop point (the ring then seeks there, into sounding notes);
    // restarted (the voice stopped and played again from the top).
    for (int buffer = 0; heard < whole.frames() * 5 / 4; ++buffer) {
        const int phase = buffer / 150 % 4;
        const bool first = buffer % 150 == 0;
        // Lands 3 * 4096 + 77 = 12365 frames before the loop point. Three buffers then fit and the
        // fourth wraps after its first 77 frames, inside a buffer and not at its edge. Counting to
        // the end of a second pass keeps the distance positive even if the voice is already closer
        // than that.
        if (phase == 2 && first)
            mixer.advance(static_cast<int>(2 * whole.frames() - mixer.position(voice) - 3 * kBuffer - 77));
        if (phase == 3 && first) {
            mixer.stop(voice);
            // The stopped voice is run on and released before the clip is played again, so two
            // voices do not read the same stream at once.
            mixer.advance(kBuffer);
            mixer.releaseFinished();
            voice = mixer.play(streamed, {.loop = true});
        }
        if (phase != 1 || buffer % 150 >= 40) (void)streamed->streams()->topUp(goOn);
        // Must be read before mixing, since it names the clip frame that out[0] should hold.
        const int64_t from = mixer.position(voice);
        mixer.mix(out.data(), kBuffer);
        // An unmoved position means the voice waited for data; such a buffer is neither compared
        // nor counted as heard. If the position did move, all 4096 frames are compared, so a
        // buffer filled in part would fail.
        if (mixer.position(voice) == from) {
            ++held;
            continue;
        }
        for (int i = 0; i < kBuffer; ++i) {
            // The position can run over the end within a buffer: from the last 77 frames on, i =
            // 77 is frame 0 again.
            const int64_t frame = (from + i) % whole.frames();
            for (int c = 0; c < 2; ++c)
                if (out[2 * static_cast<size_t>(i) + static_cast<size_t>(c)] != whole.sample(frame, c)) {
                    ADD_FAILURE() << "clip frame " << frame << ", channel " << c << ", after " << heard + i
                                  << " frames heard";
                    return;
                }
        }
        heard += kBuffer;
    }
    // Guards the test itself: a ring long enough to bridge the 40 buffers without a top-up would
    // otherwise pass with no hold ever tried.
    EXPECT_GT(held, 20) << "the ring ran dry, and the voice held";
}

TEST_P(SoundKitTest, EffectsAreShortBeginAndEndInSilenceAndLeaveHeadroom) {
    struct Case {
        const char* name;
        double shortest, longest; // seconds
    };
    const Case cases[] = {{kClick, 0.02, 0.08}, {kTap, 0.05, 0.2}, {kChime, 0.8, 1.6}, {kWin, 1.2, 1.45},
                          {kCoin, 0.2, 0.7},    {kPop, 0.05, 0.2}, {kWhoosh, 0.3, 0.8}};
    for (const Case& c : cases) {
        const ClipPtr clip = kitAt(GetParam()).find(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_GE(clip->length(), c.shortest) << c.name;
        EXPECT_LE(clip->length(), c.longest) << c.name;
        const float top = peakOf(*clip);
        EXPECT_GE(top, 0.3f) << c.name << " is audible";
        EXPECT_LE(top, 0.8f) << c.name << " leaves headroom";
        for (int ch = 0; ch < clip->channels(); ++ch) {
            EXPECT_LT(std::fabs(clip->sample(0, ch)), 0.01f) << c.name << " starts without a click";
            EXPECT_LT(std::fabs(clip->sample(clip->frames() - 1, ch)), 0.01f)
                << c.name << " ends without a click";
        }
    }
}

TEST_P(SoundKitTest, MusicLoopsForMoreThanHalfAMinuteWithoutAClick) {
    const AudioClip& music = wholeMusicAt(GetParam());
    EXPECT_GE(music.length(), 30.0);
    EXPECT_EQ(music.channels(), 2);
    EXPECT_EQ(kitAt(GetParam()).find(kMusic)->frames(), music.frames());
    for (int c = 0; c < 2; ++c) {
        const std::vector<float> s = channel(music, c);
        // The last sample is followed by the first when the clip loops, so this pair is the step
        // heard at the seam.
        EXPECT_FALSE(clicksBetween(s, s.back(), s.front())) << "channel " << c << " at the loop point";
        // The check itself finds a seam: the same tune cut in the middle of a bar and joined to its top.
        const size_t cut = s.size() / 2 + static_cast<size_t>(GetParam() / 7);
        EXPECT_TRUE(clicksBetween(s, s[cut], s.front())) << "a seam must show";
    }
}

TEST_P(SoundKitTest, MusicSitsUnderTheEffects) {
    const AudioLibrary& kit = kitAt(GetParam());
    const float music = peakOf(wholeMusicAt(GetParam()));
    EXPECT_NEAR(music, 0.35f, 0.01f) << "about -9 dBFS: a changed score needs the music's mix gain retuned";
    for (const char* effect : {kClick, kTap, kChime, kWin, kCoin, kPop, kWhoosh})
        EXPECT_LT(music, peakOf(*kit.find(effect))) << effect;
}

TEST_P(SoundKitTest, WinRisesAndEndsOnACMajorChord) {
    const ClipPtr win = kitAt(GetParam()).find(kWin);
    const std::vector<float> s = channel(*win, 0);
    const int rate = GetParam();
    // The arpeggio climbs: C5 is there before E6, which only comes in at 0.34 s.
    EXPECT_GT(strengthAt(s, rate, noteHz(72), 0.0f, 0.08f),
              10 * strengthAt(s, rate, noteHz(88), 0.0f, 0.08f));
    // Starts above anything strengthAt can return here, as the average cannot exceed the clip's
    // peak. The window from 0.7 to 1.1 s ends before the shortest length allowed for this clip,
    // 1.2 s.
    float weakestChordTone = 1;
    for (int tone : {72, 76, 79})
        weakestChordTone = std::min(weakestChordTone, strengthAt(s, rate, noteHz(tone), 0.7f, 1.1f));
    // Notes between and above the chord tones C5, E5 and G5. Even the weakest chord tone must
    // stand well clear of each.
    for (int other : {73, 75, 78, 82})
        EXPECT_GT(weakestChordTone, 5 * strengthAt(s, rate, noteHz(other), 0.7f, 1.1f)) << other;
}

TEST_P(SoundKitTest, ChimeIsTwoNotesOneAfterTheOther) {
    const ClipPtr chime = kitAt(GetParam()).find(kChime);
    const std::vector<float> s = channel(*chime, 0);
    const int rate = GetParam();
    const float a5Early = strengthAt(s, rate, noteHz(81), 0.0f, 0.12f);
    const float e6Early = strengthAt(s, rate, noteHz(88), 0.0f, 0.12f);
    // The same pitch is measured in a later window, so the second note is shown to enter after the
    // first and not merely to be quieter.
    const float e6Late = strengthAt(s, rate, noteHz(88), 0.16f, 0.4f);
    EXPECT_GT(a5Early, 5 * e6Early);
    EXPECT_GT(e6Late, 5 * e6Early);
}

TEST_P(SoundKitTest, EverythingAtOnceDoesNotClip) {
    const int rate = GetParam();
    const AudioLibrary& kit = kitAt(rate);
    Mixer mixer(rate);
    // Streamed, so it is topped up before the mix below; with an empty ring the voice would hold
    // and add nothing to the load.
    const ClipPtr music = kit.find(kMusic);
    (void)mixer.play(music, {.loop = true});
    (void)music->streams()->topUp(std::atomic<bool>{false});
    float rawPeak = 0;
    // Sums the left channel of the effects alone, without the music, over one second; longer clips
    // are cut there. Two rounds of seven effects start together, so their attacks pile up.
    std::vector<float> raw(static_cast<size_t>(rate), 0.0f); // what the sounds would add up to
    for (int round = 0; round < 2; ++round)
        for (const char* effect : {kClick, kTap, kChime, kWin, kCoin, kPop, kWhoosh}) {
            const ClipPtr clip = kit.find(effect);
            (void)mixer.play(clip, {});
            for (int64_t f = 0; f < std::min<int64_t>(clip->frames(), rate); ++f)
                raw[static_cast<size_t>(f)] += clip->sample(f, 0);
        }
    for (float x : raw)
        rawPeak = std::max(rawPeak, std::fabs(x));
    // Without an overload the ceiling check below would pass even if nothing limited the mix.
    ASSERT_GT(rawPeak, 1.0f) << "the fixture must overload the mix";
    std::vector<float> out(2 * static_cast<size_t>(rate));
    mixer.mix(out.data(), rate);
    for (float x : out)
        ASSERT_LE(std::fabs(x), Limiter::kCeiling);
}

} // namespace
} // namespace engine::kit
