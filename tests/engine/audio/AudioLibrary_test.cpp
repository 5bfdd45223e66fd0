// The library's streamed clips (the music): found at once, made only once asked and then ahead of
// the voices playing them by one producer for every library holding them, which is stopped when
// the last of those libraries goes.
#include "AudioTestSupport.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundKit.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;

// Waits (a few seconds at most) until a reader's stream is made up to `frames`.
bool madeUpTo(const ClipStreams& streams, int reader, int64_t frames) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (streams.made(reader) < frames && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    return streams.made(reader) >= frames;
}

bool ringFills(const ClipStreams& streams, int reader) {
    return madeUpTo(streams, reader, ClipStreams::kRingFrames);
}

TEST(AudioLibrary, MakesAStreamedClipWithOneProducerForEveryLibraryHoldingItAndOnlyWhenAsked) {
    std::atomic<int> sources{0};
    const ClipPtr clip =
        AudioClip::streamed("later", AudioClip::kRate48000, 1, 1000, [&](const std::atomic<bool>&) {
            ++sources;
            return std::make_unique<test::RampSource>(1000);
        });
    AudioLibrary first;
    first.add(clip);
    AudioLibrary second;
    second.addAll(first);
    EXPECT_EQ(second.find("later"), clip) << "found before it is made";
    Mixer mixer;
    const VoiceId voice = mixer.play(clip, {.loop = true});
    ASSERT_FALSE(voice.isNull());
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(clip->streams()->made(0), 0) << "nothing is made before startMaking()";

    first.startMaking();
    second.startMaking();
    EXPECT_TRUE(ringFills(*clip->streams(), 0));
    EXPECT_EQ(sources, 1) << "one producer made the voice's source";

    // The producer keeps the ring ahead of the voice as it plays, a ring past where it reads.
    constexpr int kBuffer = 4096;
    std::vector<float> out(2 * kBuffer);
    for (int64_t i = 0; i < 40; ++i) {
        mixer.mix(out.data(), kBuffer);
        ASSERT_GT(out[0], 0.0f) << "buffer " << i << " is heard";
        ASSERT_TRUE(
            madeUpTo(*clip->streams(), 0, i * kBuffer + ClipStreams::kRingFrames - ClipStreams::kLeastTopUp))
            << "buffer " << i;
    }
}

TEST(AudioLibrary, AStreamedClipAddedToTwoLibrariesOnItsOwnIsStillMadeByOneProducer) {
    LogCapture log;
    const ClipPtr clip = test::streamedRamp(1000);
    AudioLibrary first;
    first.add(clip);
    AudioLibrary second;
    second.add(clip); // not with addAll: each library has a producer of its own for it
    Mixer mixer;
    (void)mixer.play(clip, {.loop = true});
    first.startMaking();
    second.startMaking();
    second.startMaking();
    EXPECT_TRUE(ringFills(*clip->streams(), 0));
    EXPECT_EQ(log.count("AUDIO: clip \"stream\" is made by another library already; add it with addAll"), 1);
}

TEST(AudioLibrary, ALibraryThatGoesStopsItsProducerAndWaitsForIt) {
    std::atomic<bool> started{false};
    std::atomic<bool> stopped{false};
    const ClipPtr clip =
        AudioClip::streamed("later", AudioClip::kRate48000, 1, 1000,
                            [&](const std::atomic<bool>& stop) -> std::unique_ptr<StreamSource> {
                                started = true;
                                while (!stop)
                                    std::this_thread::sleep_for(1ms);
                                stopped = true;
                                return nullptr;
                            });
    Mixer mixer;
    (void)mixer.play(clip, {.loop = true});
    {
        AudioLibrary library;
        library.add(clip);
        library.startMaking();
        while (!started)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(clip->streams()->made(0), 0);
}

TEST(SoundKitMusic, IsPlayableAtOnceAndMadeAheadOfItsVoiceWhenAsked) {
    AudioLibrary kit;
    kit::addSoundKit(kit, AudioClip::kRate48000);
    const ClipPtr music = kit.find(kit::kMusic);
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->streams()) << "streamed, not held whole";
    EXPECT_GT(music->frames(), 30 * AudioClip::kRate48000);
    Mixer mixer;
    (void)mixer.play(music, {.loop = true});
    kit.startMaking();
    ASSERT_TRUE(ringFills(*music->streams(), 0));
    std::vector<float> out(2 * 48000);
    mixer.mix(out.data(), 48000);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.05f) << "a second of the tune is heard";
}

} // namespace
} // namespace engine
