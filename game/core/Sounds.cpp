/*
 * Looks up the sound manager's instance anew at each call instead of keeping a pointer, so callers
 * need neither a check of their own nor a set-up order.
 */
#include "game/core/Sounds.h"

#include "game/services/SoundManager.h"

namespace game::sounds {

void click() {
    if (SoundManager* s = SoundManager::instance) s->PlayClickSoud();
}
void tap() {
    if (SoundManager* s = SoundManager::instance) s->PlayTapSoud();
}
void hintClick() {
    if (SoundManager* s = SoundManager::instance) s->PlayHintClickSoud();
}
void win() {
    if (SoundManager* s = SoundManager::instance) s->PlayWinSoud();
}
void pauseMusic(bool pause) {
    if (SoundManager* s = SoundManager::instance) s->PauseBGM(pause);
}

}  // namespace game::sounds
