/*
 * Drives an AudioSystem without a sound device and reads back what the backend recorded or mixed.
 * Sounds are started through the system, then time is moved on either by update, with the backend
 * following frame time, or by pump, which mixes a given number of frames. Each test keeps a plain
 * reference to the backend it hands over.
 */
#include "engine/platform/headless/SilentAudioBackend.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SilentAudioBackend, KeepsWhatPlaysWhatIsPausedAndWhichOneShotsStarted) {
    auto owned = std::make_unique<SilentAudioBackend>(48000, false);
    // Taken before the move below: the AudioSystem then owns the backend, and this reference holds
    // good as long as that system lives.
    SilentAudioBackend& backend = *owned;
    AudioSystem audio(std::move(owned));
    const VoiceId music = audio.play(test::rampClip(48000, 48000, "music"), {.loop = true}, false);
    (void)audio.play(test::constantClip(0.1f, 4800, "click"), {}, true);
    (void)audio.play(test::constantClip(0.1f, 4800, "win"), {}, true);
    audio.mixer().setPaused(music, true);

    EXPECT_TRUE(backend.isPaused("music"));
    EXPECT_FALSE(backend.isPlaying("music"));
    EXPECT_TRUE(backend.isPlaying("click"));
    // One-shots are listed in the order they started and leave out the looping music, whereas
    // started() counts all three.
    EXPECT_EQ(backend.oneShotsStarted(), (std::vector<std::string>{"click", "win"}));
    ASSERT_EQ(backend.started().size(), 3u);
    EXPECT_EQ(backend.voices().size(), 3u);

    audio.mixer().stop(music);
    EXPECT_FALSE(backend.isPaused("music"));
    backend.clearStarted();
    EXPECT_TRUE(backend.started().empty());
}

TEST(SilentAudioBackend, FollowingFrameTimeEndsSoundsAsADeviceWould) {
    auto owned = std::make_unique<SilentAudioBackend>(48000, true);
    SilentAudioBackend& backend = *owned;
    AudioSystem audio(std::move(owned));
    (void)audio.play(test::constantClip(0.1f, 4800, "click"), {}, true);  // 0.1 s
    // Each update is worth 800 frames at 48000 Hz. Five make 4000, short of the clip's 4800; the
    // two after them make 5600, past its end. The exact boundary at six is not tested.
    for (int i = 0; i < 5; ++i) audio.update(1.0f / 60.0f);
    EXPECT_TRUE(backend.isPlaying("click"));
    for (int i = 0; i < 2; ++i) audio.update(1.0f / 60.0f);
    EXPECT_FALSE(backend.isPlaying("click"));
    EXPECT_EQ(backend.framesMixed(), 7 * 800);
}

TEST(SilentAudioBackend, PumpHandsOverTheMixedFrames) {
    auto owned = std::make_unique<SilentAudioBackend>(44100, false);
    SilentAudioBackend& backend = *owned;
    AudioSystem audio(std::move(owned));
    EXPECT_EQ(audio.sampleRate(), 44100);
    EXPECT_EQ(audio.clipRate(), 44100);
    (void)audio.play(test::constantClip(0.25f, 441, "tone", 44100), {}, true);
    // The result is interleaved stereo, so 500 frames give 1000 floats and frame f has its left
    // sample at 2 * f.
    const std::vector<float>& out = backend.pump(500);
    ASSERT_EQ(out.size(), 1000u);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.25f) << "mono reaches both channels";
    EXPECT_FLOAT_EQ(out[2 * 499], 0.0f) << "the clip ended after 441 frames";
}

TEST(SilentAudioBackend, GameSoundSwitchHoldsTheMusicBehindAnAdvert) {
    auto owned = std::make_unique<SilentAudioBackend>(48000, false);
    SilentAudioBackend& backend = *owned;
    AudioSystem audio(std::move(owned));
    const VoiceId music = audio.play(test::rampClip(48000, 48000, "music"), {.loop = true}, false);
    (void)backend.pump(4800);
    audio.setGameSoundPaused(true);
    EXPECT_TRUE(audio.gameSoundPaused());
    (void)backend.pump(480);
    // Read after 480 more frames, so the music may still move a little as the hold takes effect;
    // from here it must stand still. The whole test plays far less than the 48000-frame loop, so
    // the position cannot wrap and held + 4800 is exact.
    const int64_t held = audio.mixer().position(music);
    (void)backend.pump(48000);
    EXPECT_EQ(audio.mixer().position(music), held);
    audio.setGameSoundPaused(false);
    (void)backend.pump(4800);
    EXPECT_EQ(audio.mixer().position(music), held + 4800);
}

}  // namespace
}  // namespace engine
