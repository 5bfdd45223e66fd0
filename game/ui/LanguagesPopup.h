#pragma once
// The language popup, created over the settings popup from "Prefabs/Languages": seven language
// buttons, each in its own language's name, with the current language marked. A button's press
// marks it (LangButton::ON_Click) and, through a second binding on the same button, switches the
// localisation service's language (LocalisationBinding). Closing destroys the popup only; the
// settings popup below stays open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class LanguagesPopup;

// One language button: its selected and unselected looks (exactly one shown) and its place in the
// language table (0 "English" to 6 "Indonesian", the order of engine::kLanguages).
class LangButton : public engine::Component {
public:
    engine::Ref<engine::SceneObject> on;
    engine::Ref<engine::SceneObject> off;
    engine::Ref<LanguagesPopup> languagesPopup;
    int index = 0;

    // Button handler: selects this button and unselects the others.
    void ON_Click();
    // Shows the selected look when the flag is set and the unselected one otherwise.
    void setOn(bool selected);

    static void reflect(engine::Reflect<LangButton>& r);
};

class LanguagesPopup : public engine::Component {
public:
    std::vector<engine::Ref<LangButton>> langButtons;  // ordered as the language table

    // Marks the current language's button (a language outside the table leaves every button as
    // authored).
    void start() override;

    // Button handler: click sound, then the popup goes.
    void OnClose();
    // Unselects every button but the one at `index`, which is left as it is.
    void offOtherLangs(int index);

    static void reflect(engine::Reflect<LanguagesPopup>& r);
};

}  // namespace game
