#pragma once
// The mixer's output through Web Audio. The browser has no audio thread of ours: once per frame the
// main thread mixes what keeps a short lead ahead of the sound card and queues it as a buffer. Until
// the first touch (browsers start sound only then) and while the page is hidden the context stands
// still; the mixer then advances by frame time without output, so voices end as they would.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FramePump.h"

namespace engine {

class WebAudioBackend final : public AudioBackend {
public:
    void start(Mixer& mixer) override;
    void stop() override;
    [[nodiscard]] int sampleRate() const override { return sampleRate_; }
    [[nodiscard]] bool hasDevice() const override { return sampleRate_ > 0 && running_; }
    void advance(float seconds) override;

private:
    Mixer* mixer_ = nullptr;
    FramePump pump_;
    int sampleRate_ = 48000;
    bool running_ = false;
};

} // namespace engine
