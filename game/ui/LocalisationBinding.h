#pragma once
// LocalisationBinding: the localisation service's language switch as an operation that buttons
// can bind to ("SetCurrentLanguage" with the language name as the binding's argument). Each
// language button of the language popup carries this binding beside its LangButton::ON_Click.

#include "engine/core/Component.h"

#include <string>

namespace game {

class LocalisationBinding : public engine::Component {
public:
    // Switches the scene's localisation service to `language` (one of engine::kLanguages; any
    // other name changes nothing). Termed texts translate again at once.
    void SetCurrentLanguage(std::string language);

    static void reflect(engine::Reflect<LocalisationBinding>& r);
};

}  // namespace game
