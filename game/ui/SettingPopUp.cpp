/*
 * Turns button presses into sound and music changes, opened pages or the language popup. A switch
 * press changes the setting first and then swaps the two looks, so the picture follows the
 * setting. Reads and writes go through the SoundManager when there is one and through Player
 * otherwise. Opening the language popup hides this object's children, and update watches the
 * reference to that popup to bring them back.
 */
#include "game/ui/SettingPopUp.h"

#include "engine/content/Resources.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Platform.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"
#include "game/services/SoundManager.h"
#include "game/shared/Player.h"

namespace game {

namespace {

// A reference that yields null is skipped on its own, so the other look is still switched.
void showOneOf(const engine::Ref<engine::SceneObject>& onLook,
               const engine::Ref<engine::SceneObject>& offLook, bool on) {
    if (engine::SceneObject* o = onLook.get()) o->setActive(on);
    if (engine::SceneObject* o = offLook.get()) o->setActive(!on);
}

} // namespace

void SettingPopUp::start() {
    // The languages popup opens from here: have it ready before the tap.
    if (auto* resources = scene().system<engine::Resources>()) resources->prepareAhead({kLanguagesPopup});
    // Without a sound manager (a popup shown on its own) the stored switches are the truth.
    SoundManager* sound = SoundManager::instance;
    // Only the looks are set here; neither call writes a setting.
    setSountBtn(sound ? sound->soundOn : Player(scene()).getSoundOn());
    setMusicBtn(sound ? sound->musicOn : Player(scene()).getMusicOn());
    if (engine::Text* text = version.get()) {
        const engine::Settings* settings = scene().system<engine::Settings>();
        // Without a Settings system a default-constructed one supplies the value. OnTerm and
        // OnPolicy fall back the same way.
        text->setText(settings ? settings->version : engine::Settings{}.version);
    }
}

void SettingPopUp::click() {
    if (SoundManager::instance) SoundManager::instance->PlayClickSoud();
}

void SettingPopUp::setSoundOn(bool on) {
    // Follows the same choice as start, the manager first and Player otherwise, so that reading
    // and writing use the same place. setMusicOn does likewise.
    if (SoundManager::instance)
        SoundManager::instance->SetSoundOn(on);
    else
        Player(scene()).setSoundOn(on);
}

void SettingPopUp::setMusicOn(bool on) {
    if (SoundManager::instance)
        SoundManager::instance->SetMusicOn(on);
    else
        Player(scene()).setMusicOn(on);
}

void SettingPopUp::OnClose() {
    click();
    object().destroy();
}

void SettingPopUp::OnSoundOn() {
    setSoundOn(false);
    setSountBtn(false);
}

void SettingPopUp::OnSoundOff() {
    setSoundOn(true);
    setSountBtn(true);
    click();
}

// Music follows the pattern of the sound switch, so turning it off makes no click even while sound
// effects are on.
void SettingPopUp::OnMusicOn() {
    setMusicOn(false);
    setMusicBtn(false);
}

void SettingPopUp::OnMusicOff() {
    setMusicOn(true);
    setMusicBtn(true);
    click();
}

void SettingPopUp::OnTerm() {
    click();
    const engine::Settings* settings = scene().system<engine::Settings>();
    // In a scene without a Platform system the press only clicks.
    if (engine::Platform* platform = scene().system<engine::Platform>())
        platform->openUrl(settings ? settings->termsOfServiceUrl : engine::Settings{}.termsOfServiceUrl);
}

void SettingPopUp::OnPolicy() {
    click();
    const engine::Settings* settings = scene().system<engine::Settings>();
    if (engine::Platform* platform = scene().system<engine::Platform>())
        platform->openUrl(settings ? settings->privacyPolicyUrl : engine::Settings{}.privacyPolicyUrl);
}

void SettingPopUp::OnLangs() {
    click();
    engine::Resources* resources = scene().system<engine::Resources>();
    engine::SceneObject* languages = resources ? resources->instantiate(kLanguagesPopup, scene()) : nullptr;
    // Returning before anything is hidden keeps this popup usable when the language popup could
    // not be created.
    if (!languages) return;
    languages_ = languages;
    showContents(false);
}

void SettingPopUp::update() {
    // The reference yields null once the language popup is destroyed, so that popup needs no
    // callback to this one. The aside_ flag is needed because languages_ is also empty before the
    // first opening; without it the children would be activated every frame.
    if (aside_ && !languages_.get()) showContents(true);
}

// Switches the children and not this object, because the component must stay active for update to
// bring them back. Showing activates every direct child, so one that was hidden for another reason
// would appear too.
void SettingPopUp::showContents(bool shown) {
    aside_ = !shown;
    for (size_t i = 0; i < object().childCount(); ++i)
        if (engine::SceneObject* child = object().child(i)) child->setActive(shown);
}

void SettingPopUp::OnRateUs() {
    click();
}

void SettingPopUp::setSountBtn(bool on) {
    showOneOf(soundOn, soundOff, on);
}

void SettingPopUp::setMusicBtn(bool on) {
    showOneOf(musicOn, musicOff, on);
}

void SettingPopUp::reflect(engine::Reflect<SettingPopUp>& r) {
    r.field("soundOn", &SettingPopUp::soundOn)
        .field("soundOff", &SettingPopUp::soundOff)
        .field("musicOn", &SettingPopUp::musicOn)
        .field("musicOff", &SettingPopUp::musicOff)
        .field("term", &SettingPopUp::term)
        .field("policy", &SettingPopUp::policy)
        .field("version", &SettingPopUp::version);
    // Button bindings refer to these handlers by string, so a changed name, including the spelling
    // of setSountBtn, has to be changed in the authored content as well.
    r.operation("OnClose", &SettingPopUp::OnClose)
        .operation("OnSoundOn", &SettingPopUp::OnSoundOn)
        .operation("OnSoundOff", &SettingPopUp::OnSoundOff)
        .operation("OnMusicOn", &SettingPopUp::OnMusicOn)
        .operation("OnMusicOff", &SettingPopUp::OnMusicOff)
        .operation("OnTerm", &SettingPopUp::OnTerm)
        .operation("OnPolicy", &SettingPopUp::OnPolicy)
        .operation("OnLangs", &SettingPopUp::OnLangs)
        .operation("OnRateUs", &SettingPopUp::OnRateUs)
        .operation("setSountBtn", &SettingPopUp::setSountBtn)
        .operation("setMusicBtn", &SettingPopUp::setMusicBtn);
}

} // namespace game
