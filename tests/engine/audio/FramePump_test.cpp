/*
 * Checks that FramePump turns seconds into whole mixer frames without drifting over many short
 * steps, long ones or negative ones.
 */
#include "engine/audio/FramePump.h"

#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePump, CarriesFractionsSoThatTimeAddsUpExactly) {
    struct Case {
        int rate;
        int framesPerSecond;
    };
    for (const Case c : {Case{48000, 60}, Case{48000, 144}, Case{44100, 60}, Case{44100, 90}}) {
        Mixer mixer(c.rate);
        FramePump pump;
        for (int i = 0; i < c.framesPerSecond; ++i) pump.advance(mixer, 1.0f / static_cast<float>(c.framesPerSecond));
        // At 48000 Hz and 144 fps a step is 333.33 frames; dropping the fraction would give 144 *
        // 333 = 47952, far outside the tolerance of 1.
        EXPECT_NEAR(pump.framesMixed(), c.rate, 1) << c.rate << " Hz at " << c.framesPerSecond << " fps";
    }
}

TEST(FramePump, MixesLongFramesWholeAndIgnoresNegativeTime) {
    Mixer mixer(48000);
    FramePump pump;
    pump.advance(mixer, 10.0f);
    EXPECT_EQ(pump.framesMixed(), 480000);
    EXPECT_EQ(pump.pump(mixer, 16).size(), 32u);
    pump.advance(mixer, -1.0f);  // time never runs backwards
    // 480000 frames from the ten seconds plus the 16 pumped directly.
    EXPECT_EQ(pump.framesMixed(), 480016);
}

}  // namespace
}  // namespace engine
