/*
 * Compares a tone rendered in one call with the same tone built block by block, starting at a
 * chosen block. The maker keeps its own position: skipTo sets it once, each addNextBlock call
 * moves it on, and the test's start index has to keep step. Both ways add to their buffers, so
 * these begin at zero.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine::synth {
namespace {

// A tone made block by block from any block on must be the tone made whole, to the bit: the music
// mixes its long notes that way and must sound as it did when they were rendered whole.
TEST(FmToneMaker, MakesTheSamplesOfTheWholeToneFromAnyBlockOn) {
    constexpr size_t kBlock = FmToneMaker::kBlock;
    const FmTone bell{.ratio = 3.5f,
                      .index = 2.0f,
                      .indexFloor = 0.2f,
                      .indexDecay = 0.1f,
                      .attack = 0.004f,
                      .decay = 0.8f,
                      .partialRatio = 4.0f,
                      .partialLevel = 0.3f,
                      .partialDecay = 0.02f};
    const FmTone plain{.ratio = 1.0f, .index = 0.9f, .attack = 0.006f, .decay = 1.0f};
    struct Case {
        const char* what;
        FmTone tone;
        float hz;
        size_t length;
        size_t firstBlock;
    };
    // At 48000 Hz the plain tone's attack lasts 288 samples, more than the 100 of the short case.
    // The bell at 9000 Hz would have its partial at 36000 Hz, above the 24000 Hz limit.
    const Case cases[] = {
        {"from the top, a partial past the first blocks", bell, 880, 5 * kBlock + 300, 0},
        {"from a later block, after the partial has ended", bell, 880, 5 * kBlock + 300, 4},
        {"the last, short block alone", bell, 880, 5 * kBlock + 300, 5},
        {"no partial, whole blocks", plain, 110, 3 * kBlock, 1},
        {"shorter than its attack", plain, 110, 100, 0},
        {"a partial above half the rate (left out)", bell, 9000, 2 * kBlock + 1, 1},
    };
    constexpr int kRate = 48000;
    for (const Case& c : cases) {
        std::vector<float> whole(c.length, 0.0f);
        addFmTone(whole, kRate, c.hz, c.tone, 0.7f);
        FmToneMaker maker(kRate, c.hz, c.tone, 0.7f, c.length);
        // Takes a block number, not a sample: block 5 of a tone of 5 * kBlock + 300 leaves 300
        // samples.
        maker.skipTo(c.firstBlock);
        for (size_t start = c.firstBlock * kBlock; start < c.length; start += kBlock) {
            std::vector<float> block(kBlock, 0.0f);
            maker.addNextBlock(block.data());
            // The buffer is always a full block, so the second condition keeps the last, short one
            // from reading past whole.
            for (size_t i = 0; i < kBlock && start + i < c.length; ++i)
                ASSERT_EQ(block[i], whole[start + i]) << c.what << ", sample " << start + i;
        }
        // One float is enough room because a finished maker must not write at all.
        float past = 0.0f;
        maker.addNextBlock(&past);
        EXPECT_EQ(past, 0.0f) << c.what << ": past the end nothing is added";
    }
}

} // namespace
} // namespace engine::synth
