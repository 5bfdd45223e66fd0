/*
 * Checks the mixer from the commands given to voices through to the samples that come out. Ramp
 * clips carry their frame number in the sample value, so the output shows which frame was played;
 * constant clips make sums and gain changes visible. A command shows in a voice's state at once,
 * but its fade takes further mixed frames, which is why tests mix kRamp frames before they look at
 * held positions or voice counts. For streamed clips the test acts as the producer through
 * makeAhead(), so it decides exactly when frames exist.
 */
#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

using test::constantClip;
using test::rampClip;
using test::rampValue;

constexpr int kRate = 48000;
// 4 ms at 48 kHz is 192 frames.
constexpr int kRamp = 200; // a little more than the mixer's 4 ms gain ramp at 48 kHz

using test::streamedRamp;
using test::streamedRampValue;

// Must stay at 2047 or less, since frame f is the 16-bit value (f + 1) * 16.
constexpr int64_t kStreamed = 1000; // frames of the streamed test clip: a ring holds dozens of its loops

// Makes what the streamed clip's rings have room for, as the producer would.
void makeAhead(const ClipPtr& clip) {
    (void)clip->streams()->topUp(test::kNeverStop);
}

// The left channel of what was mixed, against the streamed ramp from clip frame `from` on (looping).
void expectStreamedFrom(const std::vector<float>& stereo, int64_t from, const char* what) {
    for (size_t i = 0; i < stereo.size() / 2; ++i)
        ASSERT_FLOAT_EQ(stereo[2 * i], streamedRampValue((from + static_cast<int64_t>(i)) % kStreamed))
            << what << ", output frame " << i;
}

float loudest(const std::vector<float>& stereo) {
    float top = 0;
    for (float x : stereo)
        top = std::max(top, std::fabs(x));
    return top;
}

class MixerTest : public ::testing::Test {
protected:
    // Mixes n frames and returns them (interleaved stereo).
    std::vector<float> mix(int n) {
        std::vector<float> out(2 * static_cast<size_t>(n));
        mixer.mix(out.data(), n);
        return out;
    }
    Mixer mixer{kRate};
};

TEST_F(MixerTest, ResumeContinuesFromTheFrameWherePauseSettled) {
    constexpr int frames = 48000;
    const VoiceId id = mixer.play(rampClip(frames), {});
    (void)mix(1000);
    mixer.setPaused(id, true);
    EXPECT_EQ(mixer.state(id), VoiceState::Paused);
    (void)mix(1000); // fades out, then holds
    const int64_t held = mixer.position(id);
    // The voice goes on reading its clip while it fades, so it settles up to a ramp's length past
    // frame 1000, where the pause was asked for.
    EXPECT_GE(held, 1000);
    EXPECT_LE(held, 1000 + kRamp);

    const std::vector<float> silent = mix(500);
    EXPECT_EQ(mixer.position(id), held) << "a paused voice must not advance";
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0.0f; }));

    mixer.setPaused(id, false);
    EXPECT_EQ(mixer.state(id), VoiceState::Playing);
    const std::vector<float> resumed = mix(2000);
    // The first kRamp frames are skipped because the gain is still rising there. They use up clip
    // frames all the same, so output frame j is clip frame held + j.
    for (int j = kRamp; j < 2000; ++j)
        ASSERT_FLOAT_EQ(resumed[2 * static_cast<size_t>(j)], rampValue(frames, held + j)) << "frame " << j;
}

TEST_F(MixerTest, StopThenPlayStartsOver) {
    constexpr int frames = 48000;
    const ClipPtr clip = rampClip(frames);
    const VoiceId first = mixer.play(clip, {});
    (void)mix(5000);
    mixer.stop(first);
    EXPECT_EQ(mixer.state(first), VoiceState::Stopped);
    (void)mix(kRamp);
    // The state said Stopped at once, but the voice counts as active until its fade is over, hence
    // the kRamp frames mixed before this.
    EXPECT_EQ(mixer.activeVoiceCount(), 0);

    const VoiceId again = mixer.play(clip, {});
    const std::vector<float> out = mix(10);
    EXPECT_FLOAT_EQ(out[0], rampValue(frames, 0)) << "a new play starts at the first frame, at full level";
    EXPECT_EQ(mixer.position(again), 10);
}

TEST_F(MixerTest, OverlappingOneShotsAreBothInTheMix) {
    const VoiceId a = mixer.play(constantClip(0.1f, 1000, "a"), {});
    (void)mix(500);
    const VoiceId b = mixer.play(constantClip(0.2f, 1000, "b"), {});
    const std::vector<float> both = mix(400);
    EXPECT_NEAR(both[0], 0.3f, 1e-6f);
    EXPECT_NEAR(both[2 * 399 + 1], 0.3f, 1e-6f);
    // Voice a has played 500 + 400 of its 1000 frames, so it ends 100 frames into this buffer and
    // the last frame holds b alone.
    const std::vector<float> later = mix(200); // a has ended, b goes on
    EXPECT_EQ(mixer.state(a), VoiceState::Stopped);
    EXPECT_EQ(mixer.state(b), VoiceState::Playing);
    EXPECT_NEAR(later[2 * 199], 0.2f, 1e-6f);
}

TEST_F(MixerTest, LoopWrapsWithoutGapOrRepeat) {
    constexpr int frames = 1000;
    const VoiceId id = mixer.play(rampClip(frames), {.loop = true});
    const std::vector<float> out = mix(3500);
    // Output frame 1000 must be clip frame 0, straight after 999; a gap or a repeated frame would
    // shift the values that follow.
    for (int k = 0; k < 3500; ++k)
        ASSERT_FLOAT_EQ(out[2 * static_cast<size_t>(k)], rampValue(frames, k % frames)) << k;
    // The position is counted within the clip, not since the start: 3500 frames leave it at 500.
    EXPECT_EQ(mixer.position(id), 3500 % frames);
    EXPECT_EQ(mixer.state(id), VoiceState::Playing);
}

TEST_F(MixerTest, ClipsOfOtherRatesLastTheirLength) {
    struct Case {
        int clipRate;
        int outputRate;
    };
    for (const Case c : {Case{44100, 48000}, Case{48000, 44100}, Case{44100, 44100}, Case{48000, 22050}}) {
        Mixer m(c.outputRate);
        const VoiceId id = m.play(constantClip(0.25f, c.clipRate / 2, "half", c.clipRate), {}); // 0.5 s
        std::vector<float> out(2 * static_cast<size_t>(c.outputRate));
        // Stops two frames short of half a second, and the four frames below end two past it. From
        // 44100 to 48000 Hz, 22050 clip frames must last 24000 output frames: still playing at
        // 23998, stopped at 24002.
        m.mix(out.data(), c.outputRate / 2 - 2);
        EXPECT_EQ(m.state(id), VoiceState::Playing) << c.clipRate << " -> " << c.outputRate;
        EXPECT_NEAR(out[0], 0.25f, 1e-6f);
        m.mix(out.data(), 4);
        EXPECT_EQ(m.state(id), VoiceState::Stopped) << c.clipRate << " -> " << c.outputRate;
    }
}

// Advancing without a listener must leave every voice where mixing would have: same positions,
// same ends, same pauses settled; only the sound is not made.
TEST(MixerAdvance, MovesVoicesOnExactlyAsMixing) {
    struct Case {
        const char* what;
        std::function<void(Mixer&)> between; // a command between two stretches of frames
    };
    // The lengths are picked apart by the first 1500 frames: the long clip is still running then
    // and the 700-frame clip has ended. The 44.1 kHz clip moves by a fraction of a frame per
    // output frame, so rounding that differed between the two ways would show.
    const ClipPtr longClip = rampClip(48000), shortClip = constantClip(0.1f, 700, "short");
    const ClipPtr odd = constantClip(0.2f, 44100, "odd rate", 44100);
    const Case cases[] = {
        {"plain play", [](Mixer&) {}},
        {"pause", [](Mixer& m) { m.setGroupPaused(1, true); }},
        {"stop", [](Mixer& m) { m.stopGroup(1); }},
        {"game sound held", [](Mixer& m) { m.setGameSoundPaused(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixed(kRate), advanced(kRate);
        // Both mixers get the same calls in the same order. The commands above rely on the first
        // newGroup() of a fresh mixer being group 1.
        for (Mixer* m : {&mixed, &advanced}) {
            (void)m->newGroup();
            (void)m->play(longClip, {.group = 1});
            (void)m->play(shortClip, {});
            (void)m->play(odd, {.loop = true, .group = 1});
        }
        std::vector<float> out(2 * 1500);
        mixed.mix(out.data(), 1500);
        advanced.advance(1500);
        c.between(mixed);
        c.between(advanced);
        // The second stretch is far longer than a gain ramp, so a pause, stop or hold has settled
        // in both mixers before they are compared.
        mixed.mix(out.data(), 1500);
        advanced.advance(1500);
        std::vector<VoiceInfo> a, b;
        mixed.snapshot(a);
        advanced.snapshot(b);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].clip, b[i].clip);
            EXPECT_EQ(a[i].state, b[i].state);
            EXPECT_EQ(a[i].frame, b[i].frame);
        }
    }
}

TEST_F(MixerTest, GameSoundPauseHoldsEveryVoiceAndResumesThem) {
    constexpr int frames = 48000;
    const VoiceId music = mixer.play(rampClip(frames, kRate, "music"), {.volume = 1.0f, .loop = true});
    (void)mix(1000);
    mixer.setGameSoundPaused(true);
    (void)mix(kRamp);
    const int64_t held = mixer.position(music);
    const VoiceId shot = mixer.play(constantClip(0.3f, 4800, "shot"), {}); // started behind the advert
    const std::vector<float> behind = mix(2000);
    EXPECT_TRUE(std::all_of(behind.begin(), behind.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(mixer.position(music), held);
    // A voice started during the hold waits at its first frame, so nothing of it is lost when the
    // sound returns.
    EXPECT_EQ(mixer.position(shot), 0);
    EXPECT_EQ(mixer.state(music), VoiceState::Playing) << "the switch holds voices; it does not pause them";

    mixer.setGameSoundPaused(false);
    const std::vector<float> after = mix(1000);
    // Both voices move on from where they were held, and by frame 999 their gains are back at
    // full.
    EXPECT_FLOAT_EQ(after[2 * 999], rampValue(frames, held + 999) + 0.3f);
    EXPECT_EQ(mixer.position(shot), 1000);
}

TEST_F(MixerTest, GainChangesRampInsteadOfClicking) {
    // A steady level cut abruptly would jump by 0.5 in one sample.
    struct Case {
        const char* what;
        void (*change)(Mixer&, VoiceId);
    };
    const Case cases[] = {
        {"pause", [](Mixer& m, VoiceId v) { m.setPaused(v, true); }},
        {"stop", [](Mixer& m, VoiceId v) { m.stop(v); }},
        {"volume", [](Mixer& m, VoiceId v) { m.setVolume(v, 0.1f); }},
        {"game sound", [](Mixer& m, VoiceId) { m.setGameSoundPaused(true); }},
        {"master volume", [](Mixer& m, VoiceId) { m.setMasterVolume(0.0f); }},
    };
    for (const Case& c : cases) {
        Mixer m(kRate);
        const VoiceId v = m.play(constantClip(0.5f, kRate, "steady"), {.loop = true});
        std::vector<float> out(2 * 1000);
        m.mix(out.data(), 500);
        c.change(m, v);
        // Written right behind the first 500 stereo frames (1000 floats), so that largestStep()
        // also sees the step across the moment of the change.
        m.mix(out.data() + 1000, 500);
        // A ramp from 0.5 to 0 over 192 frames moves about 0.0026 per sample, well below this
        // limit.
        EXPECT_LT(test::largestStep(test::leftChannel(out)), 0.01f) << c.what;
        EXPECT_LT(std::fabs(out[2 * 999]), 0.5f) << c.what << " took effect";
    }
}

TEST_F(MixerTest, PausedVoiceCanBeStoppedAndAResumeThenDoesNothing) {
    const VoiceId id = mixer.play(rampClip(48000), {.loop = true});
    (void)mix(100);
    mixer.setPaused(id, true);
    (void)mix(kRamp);
    mixer.stop(id);
    mixer.setPaused(id, false);
    // The stop is final even for a voice that was paused and silent: the resume must not bring it
    // back.
    EXPECT_EQ(mixer.state(id), VoiceState::Stopped);
    const std::vector<float> out = mix(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(MixerTest, GroupsPauseAndStopTogether) {
    const uint32_t source = mixer.newGroup();
    const uint32_t other = mixer.newGroup();
    const VoiceId a = mixer.play(rampClip(48000), {.loop = true, .group = source});
    const VoiceId b = mixer.play(rampClip(48000), {.group = source});
    const VoiceId c = mixer.play(rampClip(48000), {.group = other});
    mixer.setGroupPaused(source, true);
    EXPECT_EQ(mixer.state(a), VoiceState::Paused);
    EXPECT_EQ(mixer.state(b), VoiceState::Paused);
    EXPECT_EQ(mixer.state(c), VoiceState::Playing);
    // The group is stopped while it is paused and nothing is mixed in between, so both commands
    // have to show in the states at once.
    mixer.stopGroup(source);
    EXPECT_EQ(mixer.state(a), VoiceState::Stopped);
    EXPECT_EQ(mixer.state(b), VoiceState::Stopped);
    EXPECT_EQ(mixer.state(c), VoiceState::Playing);
}

TEST_F(MixerTest, FullMixerCutsTheOldestOneShotAndStaleIdsDoNothing) {
    std::vector<VoiceId> ids;
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        ids.push_back(mixer.play(rampClip(48000), {}));
    // With all slots taken by one-shots the play still succeeds, by taking over the slot of the
    // voice that was started first.
    const VoiceId extra = mixer.play(rampClip(48000, kRate, "extra"), {});
    ASSERT_FALSE(extra.isNull());
    EXPECT_EQ(mixer.state(ids[0]), VoiceState::Stopped) << "the oldest one-shot gives way";
    EXPECT_EQ(mixer.state(ids[1]), VoiceState::Playing);
    mixer.stop(ids[0]); // stale: names the reused slot's old voice
    EXPECT_EQ(mixer.state(extra), VoiceState::Playing);
}

TEST_F(MixerTest, EveryVoiceLoopingRefusesAnotherWithOneLogLine) {
    LogCapture log;
    // Looping voices are not cut to make room, unlike one-shots, so the next play is refused with
    // a null id.
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        (void)mixer.play(rampClip(100), {.loop = true});
    EXPECT_TRUE(mixer.play(rampClip(100, kRate, "late"), {}).isNull());
    EXPECT_TRUE(mixer.play(rampClip(100, kRate, "later"), {}).isNull());
    // The two refusals concern different clips and still give one line, which names the first.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("AUDIO: no free voice for clip \"late\""));
}

TEST_F(MixerTest, LoudOverlappingSoundsNeverClip) {
    for (int i = 0; i < 8; ++i)
        (void)mixer.play(constantClip(0.6f, 24000, "loud"), {});
    const std::vector<float> out = mix(24000); // raw sum: 4.8
    // The largest magnitude in the whole buffer, so the first frames, before the limiter has
    // settled, count as well.
    const float top = *std::max_element(out.begin(), out.end(),
                                        [](float x, float y) { return std::fabs(x) < std::fabs(y); });
    EXPECT_LT(std::fabs(top), 1.0f);
    EXPECT_GT(std::fabs(out.back()), 0.8f) << "the limiter levels the sum; it does not mute it";
}

TEST_F(MixerTest, MainThreadCommandsWhileTheAudioThreadMixes) {
    // Run under the address sanitizer: a clip freed while the audio thread still reads it shows here.
    std::atomic<bool> running{true};
    // The thread uses the mixer, and the flag, by reference, so it has to be joined before either
    // goes and before the final checks.
    std::thread audio([&] {
        std::vector<float> out(2 * 256);
        while (running)
            mixer.mix(out.data(), 256);
    });
    for (int i = 0; i < 1500; ++i) {
        // Lengths run from 64 to 263 frames against buffers of 256, so the one-shots end within a
        // buffer or two, while the main thread is still sending commands.
        const VoiceId id = mixer.play(rampClip(64 + i % 200), {.loop = i % 3 == 0});
        if (i % 2) mixer.setPaused(id, true);
        if (i % 5 == 0) mixer.stop(id);
        // Ended voices are given up here on the main thread while the other thread keeps mixing.
        // The test keeps no reference to the clips, so this is where one may be freed.
        mixer.releaseFinished();
        if (i % 100 == 0) mixer.stopGroup(0);
    }
    running = false;
    audio.join();
    // Looping and paused voices would not end by themselves. They are stopped, then 512 frames let
    // their fades finish, and then they can be released; in another order the count below might
    // not reach zero.
    mixer.stopGroup(0);
    std::vector<float> out(2 * 512);
    mixer.mix(out.data(), 512);
    mixer.releaseFinished();
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST_F(MixerTest, AVoiceOnAStreamedClipHoldsSilentUntilItsFramesAreMadeThenPlaysThemAcrossItsLoops) {
    const ClipPtr clip = streamedRamp(kStreamed);
    const VoiceId voice = mixer.play(clip, {.loop = true});
    // No frame has been made yet, so the voice stays at frame 0 and counts as playing, not as
    // ended.
    EXPECT_EQ(loudest(mix(256)), 0.0f);
    EXPECT_EQ(mixer.state(voice), VoiceState::Playing);
    EXPECT_EQ(mixer.position(voice), 0);

    makeAhead(clip);
    // The values match from the first output frame, so the wait neither skips frames nor leaves a
    // fade behind.
    expectStreamedFrom(mix(256), 0, "from the first frame");
    expectStreamedFrom(mix(3000), 256, "on through three loop points");
    // 256 + 3000 frames, less three whole loops, leave the voice at 256.
    EXPECT_EQ(mixer.position(voice), 3256 % kStreamed);
    // From frame 256 the clip ends after 744 more. The ring already holds later loops of the
    // stream, and the voice must not play on into them.
    mixer.setLoop(voice, false);
    (void)mix(static_cast<int>(kStreamed));
    EXPECT_EQ(mixer.state(voice), VoiceState::Stopped) << "without its loop it ends at the clip's end";
}

TEST_F(MixerTest, AStreamedVoiceThatRunsDryHoldsWhereItIsSaysSoOnceAndResumesOnThatFrame) {
    LogCapture log;
    const ClipPtr clip = streamedRamp(kStreamed);
    const VoiceId voice = mixer.play(clip, {.loop = true});
    constexpr int kBuffer = 512;
    for (int round = 0; round < 2; ++round) {
        makeAhead(clip);
        int64_t heard = 0;
        while (loudest(mix(kBuffer)) > 0)
            heard += kBuffer;
        // `heard` counts whole buffers that had any sound, so the bound leaves three buffers, 1536
        // frames, for where the end of the made frames falls.
        EXPECT_GT(heard, ClipStreams::kRingFrames - 3 * kBuffer)
            << "round " << round << ": the ring was played out";
        const int64_t heldAt = mixer.position(voice);
        // Twenty further dry buffers: neither the position nor the log may change with each of
        // them.
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(loudest(mix(kBuffer)), 0.0f);
        EXPECT_EQ(mixer.position(voice), heldAt) << "a dry voice holds where it is";
        makeAhead(clip);
        // Sounds at full level on the held frame, so nothing is skipped to catch up with the time
        // spent waiting.
        expectStreamedFrom(mix(kBuffer), heldAt, "resumed on the frame it held at");
    }
    EXPECT_EQ(log.count("AUDIO: clip \"stream\" was not made in time; its voice holds silent until it is"), 1)
        << "forty dry buffers in two spells, one line";
}

TEST_F(MixerTest, WhereNothingIsHeardAStreamedVoiceKeepsTheGamesTimeAndIsMetWhereItIsOnceHeard) {
    const ClipPtr clip = streamedRamp(kStreamed);
    const VoiceId voice = mixer.play(clip, {.loop = true});
    makeAhead(clip);
    // advance() makes no sound and needs no samples, so the voice moves on although the ring was
    // filled just for the start of its stream.
    mixer.advance(3 * static_cast<int>(ClipStreams::kRingFrames) + 123); // far past what the ring holds
    const int64_t at = mixer.position(voice);
    EXPECT_EQ(at, (3 * ClipStreams::kRingFrames + 123) % kStreamed)
        << "a silent run does not wait for frames";
    // What the ring holds lies far behind the voice, so this buffer stays silent rather than
    // playing frames from the wrong place.
    EXPECT_EQ(loudest(mix(256)), 0.0f) << "heard again: it waits for its frames";
    makeAhead(clip);
    expectStreamedFrom(mix(2048), at, "made from where it is, not from where the ring was");
}

TEST_F(MixerTest, AVoiceStoppedBeforeItsFramesAreMadeEndsAtOnce) {
    const ClipPtr clip = streamedRamp(kStreamed);
    const VoiceId voice = mixer.play(clip, {.loop = true});
    (void)mix(256);
    // Nothing is producing frames here, so a voice that waited for samples to fade out with would
    // hang on for good; one buffer has to be enough to end it.
    mixer.stop(voice);
    (void)mix(256);
    EXPECT_EQ(mixer.state(voice), VoiceState::Stopped);
}

TEST_F(MixerTest, EachVoiceOfAStreamedClipHearsItsOwnFramesUpToTheReadersThereAre) {
    LogCapture log;
    const ClipPtr clip = streamedRamp(kStreamed);
    const VoiceId first = mixer.play(clip, {.volume = 0.5f, .loop = true});
    makeAhead(clip);
    (void)mix(300);
    const VoiceId second =
        mixer.play(clip, {.volume = 0.5f, .loop = true}); // the tune restarted over its fade
    makeAhead(clip);
    const std::vector<float> both = mix(100);
    // The first voice is at clip frame 300 and the second at 0. Output frame 10 is 0.5 * (311 +
    // 11) * 16 / 32768, about 0.079.
    for (size_t i = 0; i < 100; ++i)
        ASSERT_NEAR(both[2 * i],
                    0.5f * (streamedRampValue(300 + static_cast<int64_t>(i)) +
                            streamedRampValue(static_cast<int64_t>(i))),
                    1e-6f)
            << i;

    std::vector<VoiceId> more;
    // Starts at 2 because the two voices above already hold a reader each.
    for (int i = 2; i < ClipStreams::kReaders; ++i)
        more.push_back(mixer.play(clip, {.loop = true}));
    for (const VoiceId& v : more)
        EXPECT_FALSE(v.isNull());
    // Refused with a null id instead of sharing a reader: two voices at different places cannot be
    // served by one ring.
    EXPECT_TRUE(mixer.play(clip, {.loop = true}).isNull()) << "every reader is taken";
    EXPECT_TRUE(mixer.play(clip, {.loop = true}).isNull());
    EXPECT_EQ(log.count("AUDIO: clip \"stream\" already plays on " + std::to_string(ClipStreams::kReaders) +
                        " voices: not started again"),
              1);

    mixer.stop(first);
    (void)mix(kRamp);
    // The order matters: stop() begins the fade, the kRamp frames let it run out, and releasing
    // the ended voice gives its reader back. A play before that could still find them all taken.
    mixer.releaseFinished();
    const VoiceId again = mixer.play(clip, {.loop = true});
    ASSERT_FALSE(again.isNull()) << "a voice that ended gives its reader back";
    // Handing the first voice's reader to a new one must not disturb the voice that was playing
    // beside it.
    EXPECT_EQ(mixer.state(second), VoiceState::Playing);
}

} // namespace
} // namespace engine
