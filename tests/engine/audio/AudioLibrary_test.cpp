// The library's clips to be made (the music): found at once, made once and only when asked, and a
// making still running is stopped when the last library holding it goes.
#include "AudioTestSupport.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/SoundKit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {


TEST(AudioLibrary, MakesAClipOnceForEveryLibraryHoldingItAndOnlyWhenAsked) {
    const std::shared_ptr<AudioClip> clip = AudioClip::toBeMade("later", AudioClip::kRate48000, 1, 1000);
    std::atomic<int> makings{0};
    AudioLibrary first;
    first.addToBeMade(clip, [&](AudioClip& c, const std::atomic<bool>&) {
        ++makings;
        test::makeFrames(c, 0, c.frames());
    });
    AudioLibrary second;
    second.addAll(first);
    EXPECT_EQ(second.find("later"), clip) << "found before it is made";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(makings, 0) << "nothing is made before startMaking()";

    first.startMaking();
    second.startMaking();
    second.waitUntilMade();
    EXPECT_TRUE(clip->complete());
    EXPECT_EQ(makings, 1);
}

TEST(AudioLibrary, ALibraryThatGoesStopsAMakingStillRunningAndWaitsForIt) {
    const std::shared_ptr<AudioClip> clip = AudioClip::toBeMade("later", AudioClip::kRate48000, 1, 1000);
    std::atomic<bool> started{false};
    std::atomic<bool> stopped{false};
    {
        AudioLibrary library;
        library.addToBeMade(clip, [&](AudioClip& c, const std::atomic<bool>& stop) {
            test::makeFrames(c, 0, 10);
            started = true;
            while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = true;
        });
        library.startMaking();
        while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(clip->readyFrames(), 10);
}

TEST(SoundKitMusic, IsPlayableAtOnceAndMadeInFullWhenAsked) {
    AudioLibrary kit;
    kit::addSoundKit(kit, AudioClip::kRate48000);
    const ClipPtr music = kit.find(kit::kMusic);
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->complete());
    EXPECT_GT(music->frames(), 30 * AudioClip::kRate48000);
    kit.waitUntilMade();
    EXPECT_TRUE(music->complete());
}

}  // namespace
}  // namespace engine
