/*
 * Ties the UI component classes to the type names that authored content uses for them, filling the
 * registry it is given.
 */
#include "engine/core/Reflect.h"
#include "game/GameComponents.h"
#include "game/ui/ButtonClickEffect.h"
#include "game/ui/CameraScale.h"
#include "game/ui/ClickSound.h"
#include "game/ui/DebugButton.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/LanguagesPopup.h"
#include "game/ui/LocalisationBinding.h"
#include "game/ui/PlayBtnAnimation.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/SettingPopUp.h"

namespace game {

// The string, not the class name, is what content refers to: a class can be renamed freely, but a
// changed string breaks the templates that use it. A new UI component needs its line here before
// content can name it.
void registerUiComponents(engine::ComponentRegistry& registry) {
    registry.add<ButtonClickEffect>("ButtonClickEffect");
    registry.add<ClickSound>("ClickSound");
    registry.add<PlayBtnAnimation>("PlayBtnAnimation");
    registry.add<CameraScale>("CameraScale");
    registry.add<DebugButton>("DebugButton");
    registry.add<SettingPopUp>("SettingPopUp");
    registry.add<LanguagesPopup>("LanguagesPopup");
    registry.add<LangButton>("LangButton");
    registry.add<LocalisationBinding>("LocalisationBinding");
    registry.add<LanguageLabel>("LanguageLabel");
    registry.add<SaveNotice>("SaveNotice");
}

}  // namespace game
