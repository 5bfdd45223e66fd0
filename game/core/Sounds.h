#pragma once
// The game flow's sounds, through the scene's sound manager when there is one (a small test scene
// or a scene without sound plays nothing).

namespace game::sounds {

void click();
void tap();
void hintClick();
void win();
// Pauses or resumes the background music.
void pauseMusic(bool pause);

}  // namespace game::sounds
