// Clips handed out before their samples are made (the music): voices wait for the samples, and the
// library makes each clip once, after start-up, and stops a making still running when it goes.
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundKit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr int16_t kQuarter = 8192;  // 0.25 as a 16-bit sample

// Writes frames [from, to) of a mono clip to be made at 0.25 and publishes them.
void make(AudioClip& clip, int64_t from, int64_t to) {
    std::span<int16_t> samples = clip.samplesToMake();
    std::fill(samples.begin() + from, samples.begin() + to, kQuarter);
    // Publishing comes after the fill, because from here on a voice may read the frames below
    // `to`.
    clip.madeUpTo(to);
}

float loudest(const std::vector<float>& stereo) {
    float top = 0;
    for (float x : stereo)
        top = std::max(top, std::fabs(x));
    return top;
}

class ClipMadeLaterTest : public ::testing::Test {
protected:
    std::vector<float> mix(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        mixer.mix(out.data(), frames);
        return out;
    }
    std::shared_ptr<AudioClip> clip = AudioClip::toBeMade("later", kRate, 1, 1000);
    Mixer mixer{kRate};
};

TEST_F(ClipMadeLaterTest, AVoiceHoldsSilentWhereItIsUntilTheFramesItReachesAreMade) {
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 1000);
    EXPECT_EQ(clip->readyFrames(), 0);
    const VoiceId voice = mixer.play(clip, {});
    EXPECT_EQ(loudest(mix(256)), 0.0f);
    EXPECT_EQ(mixer.state(voice), VoiceState::Playing);
    EXPECT_EQ(mixer.position(voice), 0);

    make(*clip, 0, 300);
    EXPECT_NEAR(loudest(mix(256)), 0.25f, 1e-3f);
    EXPECT_EQ(mixer.position(voice), 256);
    // The 44 frames that are ready, 256 to 299, are not played on their own: the voice holds for
    // the whole buffer.
    EXPECT_EQ(loudest(mix(256)), 0.0f) << "frames 256 to 512 are not all made: the voice waits";
    EXPECT_EQ(mixer.position(voice), 256);

    make(*clip, 300, 1000);
    EXPECT_TRUE(clip->complete());
    EXPECT_NEAR(loudest(mix(256)), 0.25f, 1e-3f);
    (void)mix(1000);
    // Two heard buffers brought the voice to frame 512, and 1000 more frames run past the clip's
    // end at 1000.
    EXPECT_EQ(mixer.state(voice), VoiceState::Stopped) << "the clip played to its end";
}

TEST_F(ClipMadeLaterTest, WhereNothingIsHeardTheVoiceKeepsTheGamesTime) {
    const VoiceId voice = mixer.play(clip, {});
    mixer.advance(256);
    EXPECT_EQ(mixer.position(voice), 256) << "a silent run does not wait for samples it never reads";
}

TEST_F(ClipMadeLaterTest, AVoiceStoppedBeforeItsFramesAreMadeEndsAtOnce) {
    const VoiceId voice = mixer.play(clip, {.loop = true});
    (void)mix(256);
    mixer.stop(voice);
    (void)mix(256);
    // The voice loops, so it cannot have ended by reaching the clip's end, and no samples exist to
    // fade out with: the stop alone has to finish it.
    EXPECT_EQ(mixer.state(voice), VoiceState::Stopped);
}

TEST_F(ClipMadeLaterTest, TheLibraryMakesAClipOnceForEveryLibraryHoldingItAndOnlyWhenAsked) {
    // Atomic, because the making may run on a thread other than the test's.
    std::atomic<int> makings{0};
    AudioLibrary first;
    first.addToBeMade(clip, [&](AudioClip& c, const std::atomic<bool>&) {
        ++makings;
        make(c, 0, c.frames());
    });
    AudioLibrary second;
    second.addAll(first);
    EXPECT_EQ(second.find("later"), clip) << "found before it is made";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(makings, 0) << "nothing is made before startMaking()";

    first.startMaking();
    second.startMaking();
    // The wait is on the second library though the first was asked first: it has to cover a making
    // that either of them began.
    second.waitUntilMade();
    EXPECT_TRUE(clip->complete());
    EXPECT_EQ(makings, 1);
}

TEST_F(ClipMadeLaterTest, ALibraryThatGoesStopsAMakingStillRunningAndWaitsForIt) {
    std::atomic<bool> started{false};
    std::atomic<bool> stopped{false};
    {
        AudioLibrary library;
        library.addToBeMade(clip, [&](AudioClip& c, const std::atomic<bool>& stop) {
            make(c, 0, 10);
            started = true;
            // The making runs until it is told to stop, so this test would hang if the library's
            // destructor did not raise the flag.
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
        });
        library.startMaking();
        // Waits for the making to be under way, so that the closing brace destroys the library in
        // the middle of it and not before it began.
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The maker sets this as its last step, so finding it true right after the scope shows that
    // the destructor waited. The maker uses the test's locals by reference, which makes that wait
    // necessary.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(clip->readyFrames(), 10);
}

TEST(SoundKitMusic, IsPlayableAtOnceAndMadeInFullWhenAsked) {
    AudioLibrary kit;
    kit::addSoundKit(kit, kRate);
    const ClipPtr music = kit.find(kit::kMusic);
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->complete());
    // The length is known before a sample is made: more than 30 * 48000 = 1440000 frames.
    EXPECT_GT(music->frames(), 30 * kRate);
    // No startMaking() comes before this, so the wait must also get the making going.
    kit.waitUntilMade();
    EXPECT_TRUE(music->complete());
}

}  // namespace
}  // namespace engine
