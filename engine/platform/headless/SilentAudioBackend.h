#pragma once
// SilentAudioBackend: an audio backend with no device, for tests and headless runs. It keeps what
// a test wants to know (which clips play, which are paused, which one-shots were started) and mixes
// on demand: pump(n) mixes n frames now and hands them over; with followFrameTime the mixer also
// advances by each frame's time, so voices end as they would on a device.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/FramePump.h"
#include "engine/audio/Mixer.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    struct Started {
        std::string clip;
        bool oneShot = false;
    };

    explicit SilentAudioBackend(int sampleRate = AudioClip::kRate48000, bool followFrameTime = true);

    void start(Mixer& mixer) override;
    void stop() override;
    [[nodiscard]] int sampleRate() const override { return sampleRate_; }
    [[nodiscard]] bool hasDevice() const override { return false; }
    void advance(float seconds) override;
    void voiceStarted(const AudioClip& clip, bool oneShot) override;

    // Mixes `frames` frames now; the interleaved stereo output, valid until the next pump.
    const std::vector<float>& pump(int frames);
    [[nodiscard]] long long framesMixed() const { return pump_.framesMixed(); }

    // Voices playing or paused now.
    [[nodiscard]] std::vector<VoiceInfo> voices() const;
    // Some voice is playing (isPlaying) or holding paused (isPaused) the clip with this name.
    [[nodiscard]] bool isPlaying(std::string_view clipName) const;
    [[nodiscard]] bool isPaused(std::string_view clipName) const;
    // Every voice started since the start or the last clearStarted(), in order.
    [[nodiscard]] const std::vector<Started>& started() const { return started_; }
    // Names of the one-shots among them.
    [[nodiscard]] std::vector<std::string> oneShotsStarted() const;
    void clearStarted() { started_.clear(); }

private:
    [[nodiscard]] bool anyVoice(std::string_view clipName, VoiceState state) const;

    int sampleRate_;
    bool followFrameTime_;
    Mixer* mixer_ = nullptr;
    FramePump pump_;
    std::vector<Started> started_;
    static const std::vector<float> kNothing;
};

}  // namespace engine
