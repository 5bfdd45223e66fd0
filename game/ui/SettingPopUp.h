#pragma once
// SettingPopUp: the settings popup, created over everything from "Prefabs/SettingPopup" by the game
// manager's settings button. It switches sound effects and music through the sound manager, opens
// the terms of service and privacy policy pages, opens the language popup, and shows the version.
// One popup at a time: while the language popup is open, this one steps aside (its backdrop and
// panel hidden) and comes back when the language popup closes.
// It holds nothing between openings: every opening reads the current switches on its first frame,
// and closing destroys it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class SettingPopUp : public engine::Component {
public:
    // The languages popup it opens.
    static constexpr const char* kLanguagesPopup = "Prefabs/Languages";

    // Authored fields: the two looks of each switch (exactly one shown; each look is a button bound
    // to the handler named after it), the two link buttons and the version text.
    engine::Ref<engine::SceneObject> soundOn;
    engine::Ref<engine::SceneObject> soundOff;
    engine::Ref<engine::SceneObject> musicOn;
    engine::Ref<engine::SceneObject> musicOff;
    engine::Ref<engine::SceneObject> term;
    engine::Ref<engine::SceneObject> policy;
    engine::Ref<engine::Text> version;

    // Shows the switches as the sound manager has them and the application's version.
    void start() override;
    // Comes back once the language popup it opened has closed.
    void update() override;

    // Button handlers. The "On" handlers belong to the look shown while the switch is on: they
    // switch it off silently; the "Off" ones switch it on and then click, now audibly.
    void OnClose();
    void OnSoundOn();
    void OnSoundOff();
    void OnMusicOn();
    void OnMusicOff();
    void OnTerm();
    void OnPolicy();
    void OnLangs();
    void OnRateUs();

    // Shows the on look when the flag is set and the off look otherwise.
    void setSountBtn(bool on);
    void setMusicBtn(bool on);

    static void reflect(engine::Reflect<SettingPopUp>& r);

private:
    void click();
    void setSoundOn(bool on);
    void setMusicOn(bool on);
    void showContents(bool shown);

    engine::Ref<engine::SceneObject> languages_; // the language popup opened from here
    bool aside_ = false;
};

} // namespace game
