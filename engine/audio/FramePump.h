#pragma once
// FramePump: drives a mixer without a device, on the main thread. It turns frame time into whole
// output frames (carrying the fraction over), so that voices advance and end as they would on a
// device. Used by the silent backend and by the SDL backend when no device could be opened.

#include <vector>

namespace engine {

class Mixer;

class FramePump {
public:
    // Moves the mixer on by as many frames as `seconds` cover at its output rate. Nothing listens,
    // so nothing is mixed (Mixer::advance): a headless frame costs microseconds, not a mix.
    void advance(Mixer& mixer, float seconds);
    // Mixes exactly `frames` frames and returns them (interleaved stereo), valid until the next call.
    const std::vector<float>& pump(Mixer& mixer, int frames);
    // Frames mixed or advanced so far.
    [[nodiscard]] long long framesMixed() const { return framesMixed_; }

private:
    double carry_ = 0;  // frames owed from earlier calls, below one
    long long framesMixed_ = 0;
    std::vector<float> buffer_;
};

}  // namespace engine
