/*
 * Ties the clip library, the mixer and the backend together, from starting the output to the
 * per-frame upkeep.
 */
#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    backend_->start(mixer_);
}

AudioSystem::~AudioSystem() {
    backend_->stop();
}

int AudioSystem::clipRate() const {
    const int rate = sampleRate();
    return AudioClip::supportedRate(rate) ? rate : AudioClip::kRate48000;
}

VoiceId AudioSystem::play(const ClipPtr& clip, const VoiceParams& params, bool oneShot) {
    const VoiceId id = mixer_.play(clip, params);
    if (!id.isNull()) backend_->voiceStarted(*clip, oneShot);
    return id;
}

void AudioSystem::update(float deltaSeconds) {
    // Topped up first, so the backend finds fresh frames; voices that end during advance() are
    // released in the same call.
    library_.keepStreamsAhead();
    backend_->advance(deltaSeconds);
    mixer_.releaseFinished();
}

} // namespace engine
