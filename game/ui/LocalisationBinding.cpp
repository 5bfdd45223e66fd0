/*
 * Passes a language name from a button binding on to the scene's localisation service, and does
 * nothing in a scene without one.
 */
#include "game/ui/LocalisationBinding.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Localisation.h"

namespace game {

void LocalisationBinding::SetCurrentLanguage(std::string language) {
    engine::Localisation* localisation = scene().system<engine::Localisation>();
    if (!localisation) return;
    // A false result means the name was refused; logging it makes a misspelt binding argument
    // visible, since nothing on screen changes.
    if (!localisation->setCurrentLanguage(language))
        engine::log("LocalisationBinding: unknown language \"", language, "\"");
}

void LocalisationBinding::reflect(engine::Reflect<LocalisationBinding>& r) {
    r.operation("SetCurrentLanguage", &LocalisationBinding::SetCurrentLanguage);
}

}  // namespace game
