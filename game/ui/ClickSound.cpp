/*
 * Connects a button's click to the audio source beside it. The listener holds a Ref and looks the
 * source up at each click, so a source that has gone is skipped.
 */
#include "game/ui/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

void ClickSound::start() {
    engine::Button* button = getComponent<engine::Button>();
    engine::AudioSource* source = getComponent<engine::AudioSource>();
    if (!button || !source) return;
    button->addClickListener(
        [sound = engine::Ref<engine::AudioSource>(source)] {
            if (engine::AudioSource* s = sound.get()) s->play();
        },
        this);
}

void ClickSound::reflect(engine::Reflect<ClickSound>& /*r*/) {}

}  // namespace game
