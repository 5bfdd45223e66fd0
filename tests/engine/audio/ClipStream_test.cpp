// The rings of a streamed clip, as the producer fills them: each claim starts at the clip's first
// frame, a chunk made for an earlier claim never lands in a new one, and nothing the voice may
// still read is overwritten.
#include "AudioTestSupport.h"
#include "engine/audio/ClipStream.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int64_t kRampFrames = 1000;

int16_t rampSample(int64_t streamFrame) {
    return static_cast<int16_t>((streamFrame % kRampFrames + 1) * 16);
}

// The ring of a reader holds stream frames [from, to) as the ramp has them.
void expectRingHolds(const ClipStreams& streams, int reader, int64_t from, int64_t to) {
    const int16_t* ring = streams.ring(reader);
    for (int64_t s = from; s < to; ++s)
        ASSERT_EQ(ring[s % ClipStreams::kRingFrames], rampSample(s)) << "stream frame " << s;
}

TEST(ClipStreams, FillsARingNoFurtherThanItsVoiceAllows) {
    const ClipPtr clip = test::streamedRamp(kRampFrames);
    ClipStreams& streams = *clip->streams();
    const int reader = streams.claim();
    ASSERT_GE(reader, 0);
    EXPECT_EQ(streams.made(reader), 0) << "nothing is made before the producer runs";
    EXPECT_TRUE(streams.topUp(test::kNeverStop));
    EXPECT_EQ(streams.made(reader), ClipStreams::kRingFrames);
    EXPECT_FALSE(streams.topUp(test::kNeverStop)) << "a full ring waits for its voice";

    streams.readFrom(reader, 5000);
    EXPECT_TRUE(streams.topUp(test::kNeverStop));
    EXPECT_GT(streams.made(reader), 5000 + ClipStreams::kRingFrames - ClipStreams::kLeastTopUp);
    EXPECT_LE(streams.made(reader), 5000 + ClipStreams::kRingFrames) << "a ring past where the voice reads";
    expectRingHolds(streams, reader, 5000, streams.made(reader));
}

TEST(ClipStreams, AChunkMadeForAnEarlierClaimNeverLandsInANewOne) {
    ClipStreams* streams = nullptr;
    int reads = 0;
    int64_t madeAtTheNewStart = -1;
    // The producer's second chunk of a ring far into its stream is mixed while the voice ends and a
    // new one takes its reader (the main thread does both while the worker mixes). When the next
    // chunk is mixed, the new voice's first, that stale chunk must not have been published.
    const ClipPtr clip = test::streamedRamp(kRampFrames, [&] {
        ++reads;
        if (reads == 2) {
            streams->release(0);
            EXPECT_EQ(streams->claim(), 0);
        }
        if (reads == 3) madeAtTheNewStart = streams->made(0);
    });
    streams = clip->streams();
    ASSERT_EQ(streams->claim(), 0);
    streams->readFrom(0, 70000); // met where it is: frames 70000 on, the first of them ring slot 4464
    (void)streams->topUp(test::kNeverStop);
    EXPECT_EQ(madeAtTheNewStart, 0) << "the new voice was never told of the old one's frames";
    EXPECT_EQ(streams->made(0), ClipStreams::kRingFrames) << "the new voice's stream, from its first frame";
    expectRingHolds(*streams, 0, 0, ClipStreams::kRingFrames);
}

} // namespace
} // namespace engine
