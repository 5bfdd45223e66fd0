/*
 * Writes the current language's native name into the Text beside it, once at start and again on
 * each change the localisation service reports. The subscription made in start() is kept by number
 * and given back in onDestroy().
 */
#include "game/ui/LanguageLabel.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/services/Localisation.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void LanguageLabel::start() {
    engine::Localisation* localisation = scene().system<engine::Localisation>();
    if (!localisation) return;
    show();
    // The callback holds a Ref, not a bare pointer, so a call that finds the label gone does
    // nothing.
    subscription_ = localisation->subscribe([self = engine::Ref<LanguageLabel>(this)](const std::string&) {
        if (LanguageLabel* label = self.get()) label->show();
    });
}

void LanguageLabel::onDestroy() {
    // Zero means start() never subscribed, as happens without a localisation service.
    if (subscription_ == 0) return;
    if (engine::Localisation* localisation = scene().system<engine::Localisation>())
        localisation->unsubscribe(subscription_);
    subscription_ = 0;
}

void LanguageLabel::show() {
    const engine::Localisation* localisation = scene().system<engine::Localisation>();
    engine::Text* text = getComponent<engine::Text>();
    if (!localisation || !text) return;
    text->setText(std::string(engine::nativeLanguageName(localisation->currentLanguage())));
}

void LanguageLabel::reflect(engine::Reflect<LanguageLabel>& /*r*/) {}

}  // namespace game
