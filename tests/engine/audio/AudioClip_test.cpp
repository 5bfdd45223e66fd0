/*
 * Checks that a clip whose rate, channel count or sample count does not fit is refused with null
 * and a logged reason, and that float and 16-bit input read back as the same values.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioClip, RefusesLayoutsItCannotPlay) {
    struct Case {
        int rate;
        int channels;
        size_t samples;
        const char* logged;
    };
    // Each row breaks one rule: 99 samples fill 33 frames of three channels, so only the channel
    // count is at fault there.
    const Case cases[] = {
        {22050, 1, 100, "sample rate 22050 Hz"},
        {48000, 3, 99, "3 channels"},
        {48000, 0, 0, "0 channels"},
        {44100, 2, 101, "101 samples do not fill whole frames"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::fromFloat("bad", c.rate, c.channels, std::vector<float>(c.samples)), nullptr) << c.logged;
        EXPECT_EQ(AudioClip::fromInt16("bad", c.rate, c.channels, std::vector<int16_t>(c.samples)), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(std::string("AUDIO: clip \"bad\" refused: ") + c.logged)) << c.logged;
    }
}

TEST(AudioClip, ReadsBothSampleFormatsAsTheSameFloats) {
    const ClipPtr f = AudioClip::fromFloat("f", 44100, 2, {0.5f, -0.25f, 1.0f, -1.0f});
    // Samples are interleaved, so four make two stereo frames. 16384 / 32768 is 0.5, and 32767 /
    // 32768 misses 1 by about 0.00003, within the tolerance.
    const ClipPtr i = AudioClip::fromInt16("i", 44100, 2, {16384, -8192, 32767, -32768});
    ASSERT_TRUE(f && i);
    for (const ClipPtr& clip : {f, i}) {
        EXPECT_EQ(clip->frames(), 2);
        EXPECT_NEAR(clip->sample(0, 0), 0.5f, 1e-4f);
        EXPECT_NEAR(clip->sample(0, 1), -0.25f, 1e-4f);
        EXPECT_NEAR(clip->sample(1, 0), 1.0f, 1e-4f);
        EXPECT_NEAR(clip->sample(1, 1), -1.0f, 1e-4f);
    }
    EXPECT_DOUBLE_EQ(AudioClip::fromFloat("s", 48000, 1, std::vector<float>(24000))->length(), 0.5);
}

}  // namespace
}  // namespace engine
