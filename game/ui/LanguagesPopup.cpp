/*
 * Keeps the language buttons mutually exclusive: a pressed button turns its own mark on, then
 * hands its index to the popup, which turns the other marks off. A button's index and its place in
 * the popup's list must therefore agree, and both follow the language table. The language itself
 * is not switched here.
 */
#include "game/ui/LanguagesPopup.h"

#include "engine/core/Scene.h"
#include "engine/services/Localisation.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game {

void LangButton::ON_Click() {
    setOn(true);
    // The popup spares only the button at this index, so an index that differs from the button's
    // place in langButtons would take away the mark just set.
    if (LanguagesPopup* popup = languagesPopup.get()) popup->offOtherLangs(index);
}

void LangButton::setOn(bool selected) {
    if (engine::SceneObject* o = on.get()) o->setActive(selected);
    if (engine::SceneObject* o = off.get()) o->setActive(!selected);
}

void LangButton::reflect(engine::Reflect<LangButton>& r) {
    r.field("on", &LangButton::on)
        .field("off", &LangButton::off)
        .field("languagesPopup", &LangButton::languagesPopup)
        .field("index", &LangButton::index);
    r.operation("ON_Click", &LangButton::ON_Click).operation("setOn", &LangButton::setOn);
}

void LanguagesPopup::start() {
    const engine::Localisation* localisation = scene().system<engine::Localisation>();
    if (!localisation) return;
    const auto& languages = engine::kLanguages;
    const auto found = std::find(languages.begin(), languages.end(), localisation->currentLanguage());
    // This only switches marks off, so the current language's button has to be authored selected.
    // The third language, for example, gives index 2 and clears every button except
    // langButtons[2].
    if (found != languages.end()) offOtherLangs(static_cast<int>(found - languages.begin()));
}

void LanguagesPopup::OnClose() {
    if (SoundManager::instance) SoundManager::instance->PlayClickSoud();
    object().destroy();
}

void LanguagesPopup::offOtherLangs(int index) {
    for (size_t i = 0; i < langButtons.size(); ++i) {
        // An index outside the list matches no button, and then all of them are unselected.
        if (static_cast<int>(i) == index) continue;
        if (LangButton* button = langButtons[i].get()) button->setOn(false);
    }
}

void LanguagesPopup::reflect(engine::Reflect<LanguagesPopup>& r) {
    r.field("langButtons", &LanguagesPopup::langButtons);
    r.operation("OnClose", &LanguagesPopup::OnClose)
        .operation("offOtherLangs", &LanguagesPopup::offOtherLangs);
}

}  // namespace game
