/*
 * Plays the short effects through one source and controls the background music on another. The two
 * switches live in the store and are copied here: awake() loads them through Player, each setter
 * writes the store and then the copy, and the play methods look only at the copy. A switch changed
 * in the store by another route is therefore not noticed until a manager next wakes.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/shared/Player.h"

namespace game {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::awake() {
    // A second manager leaves the first one registered, but still reads the switches and stops its
    // own music below.
    if (!instance) instance = this;
    soundOn = Player(scene()).getSoundOn();
    musicOn = Player(scene()).getMusicOn();
    if (!musicOn)
        if (engine::AudioSource* music = sourceBGM.get()) music->stop();
}

void SoundManager::start() {
    if (!musicOn)
        if (engine::AudioSource* music = sourceBGM.get()) music->stop();
}

void SoundManager::onDestroy() {
    // Only the registered manager clears the pointer, so the end of a duplicate leaves it valid.
    if (instance == this) instance = nullptr;
}

void SoundManager::playOnce(const engine::ClipRef& clip) {
    engine::AudioSource* effects = source.get();
    if (!effects) return;
    effects->clip = clip;
    effects->playOneShot(clip);
}

void SoundManager::PlayClickSoud() {
    if (soundOn) playOnce(clickSound);
}

void SoundManager::PlayTapSoud() {
    if (soundOn) playOnce(tapSound);
}

void SoundManager::PlayHintClickSoud() {
    if (soundOn) playOnce(hintClickSound);
}

void SoundManager::PlayWinSoud() {
    if (!soundOn) return;
    PauseBGM(true);
    playOnce(winSound);
}

// Touches neither musicOn nor the store: a pause is passing, not a change of the player's setting.
void SoundManager::PauseBGM(bool pause) {
    engine::AudioSource* music = sourceBGM.get();
    if (!music) return;
    if (pause)
        music->pause();
    else
        music->unPause();
}

void SoundManager::SetSoundOn(bool on) {
    Player(scene()).setSoundOn(on);
    soundOn = on;
}

void SoundManager::SetMusicOn(bool on) {
    Player(scene()).setMusicOn(on);
    musicOn = on;
    // The switch is already stored and copied by now, so the choice is kept even without a music
    // source.
    engine::AudioSource* music = sourceBGM.get();
    if (!music) return;
    if (on)
        music->play();
    else
        music->stop();
}

void SoundManager::reflect(engine::Reflect<SoundManager>& r) {
    r.field("source", &SoundManager::source)
        .field("clickSound", &SoundManager::clickSound)
        .field("tapSound", &SoundManager::tapSound)
        .field("hintClickSound", &SoundManager::hintClickSound)
        .field("winSound", &SoundManager::winSound)
        .field("sourceBGM", &SoundManager::sourceBGM);  // the switches come from the store, not content
    r.operation("PlayClickSoud", &SoundManager::PlayClickSoud)
        .operation("PlayTapSoud", &SoundManager::PlayTapSoud)
        .operation("PlayHintClickSoud", &SoundManager::PlayHintClickSoud)
        .operation("PlayWinSoud", &SoundManager::PlayWinSoud)
        .operation("PauseBGM", &SoundManager::PauseBGM)
        .operation("SetSoundOn", &SoundManager::SetSoundOn)
        .operation("SetMusicOn", &SoundManager::SetMusicOn);
}

}  // namespace game
