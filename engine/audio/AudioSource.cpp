/*
 * Plays a source's own clip and its one-shots as mixer voices. Both kinds share one mixer group,
 * through which pause, unPause and stop reach them together, while voice_ tracks the own clip
 * alone for restarts, queries and live changes. play() records the volume and loop it sent, and
 * update() compares the fields with that record to pass on later edits.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake);
    r.operation("play", &AudioSource::play)
        .operation("pause", &AudioSource::pause)
        .operation("unPause", &AudioSource::unPause)
        .operation("stop", &AudioSource::stop);
}

void registerAudioComponents(ComponentRegistry& registry) { registry.add<AudioSource>("AudioSource"); }

AudioSystem* AudioSource::audio() const {
    AudioSystem* system = scene().system<AudioSystem>();
    if (!system && !warnedNoAudio_) {
        log("AUDIO: no audio system in the scene; \"", name(), "\" stays silent");
        warnedNoAudio_ = true;
    }
    return system;
}

// Remembers only the last missing name: repeating it logs nothing, but a different missing name
// logs again.
ClipPtr AudioSource::findClip(const ClipRef& ref) {
    AudioSystem* system = audio();
    if (!system || ref.empty()) return nullptr;
    ClipPtr found = system->library().find(ref);
    if (!found && warnedClip_ != ref.name) {
        log("AUDIO: no clip named \"", ref.name, "\" (source \"", name(), "\")");
        warnedClip_ = ref.name;
    }
    return found;
}

// Stays 0 without an audio system, so a later play asks again; once given, the group is kept
// across stops.
uint32_t AudioSource::group() {
    if (group_ == 0)
        if (AudioSystem* system = audio()) group_ = system->mixer().newGroup();
    return group_;
}

void AudioSource::play() {
    ClipPtr own = findClip(clip);
    if (!own) return;
    AudioSystem& system = *audio();
    // Ends only the previous own voice, so one-shots play on. A missing clip returned above,
    // leaving that voice untouched.
    system.mixer().stop(voice_);
    sentVolume_ = volume;
    sentLoop_ = loop;
    voiceRate_ = own->sampleRate();
    voice_ = system.play(own, {volume, loop, group()}, false);
}

void AudioSource::pause() {
    if (AudioSystem* system = audio(); system && group_ != 0) system->mixer().setGroupPaused(group_, true);
}

void AudioSource::unPause() {
    if (AudioSystem* system = audio(); system && group_ != 0) system->mixer().setGroupPaused(group_, false);
}

void AudioSource::stop() {
    if (AudioSystem* system = audio(); system && group_ != 0) system->mixer().stopGroup(group_);
    voice_ = {};
}

// The volume is fixed here, as the voice's id is not kept: volume 0.5 with scale 0.5 plays at
// 0.25.
void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale) {
    ClipPtr found = findClip(oneShot);
    if (!found) return;
    (void)audio()->play(found, {volume * volumeScale, false, group()}, true);
}

bool AudioSource::isPlaying() const {
    // Asks the scene directly instead of through audio(), so polling the state never logs.
    AudioSystem* system = scene().system<AudioSystem>();
    return system && system->mixer().state(voice_) == VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    AudioSystem* system = scene().system<AudioSystem>();
    return system && system->mixer().state(voice_) == VoiceState::Paused;
}

float AudioSource::time() const {
    AudioSystem* system = scene().system<AudioSystem>();
    if (!system) return 0.0f;
    const int64_t frame = system->mixer().position(voice_);
    // Frame 0 returns early because voiceRate_ is 0 until the first play; frame 24000 at 48000 Hz
    // gives 0.5 s.
    return frame == 0 ? 0.0f : static_cast<float>(static_cast<double>(frame) / voiceRate_);
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
    // With no voice there is nothing to send: the next play() reads both fields itself.
    if (voice_.isNull() || (sentVolume_ == volume && sentLoop_ == loop)) return;
    if (AudioSystem* system = scene().system<AudioSystem>()) {
        system->mixer().setVolume(voice_, volume);
        system->mixer().setLoop(voice_, loop);
    }
    sentVolume_ = volume;
    sentLoop_ = loop;
}

void AudioSource::onDestroy() { stop(); }

}  // namespace engine
