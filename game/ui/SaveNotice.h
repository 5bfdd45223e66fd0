#pragma once
// SaveNotice: a small, polite line at the bottom of the screen while the player's progress cannot
// be saved: the disk is full, or another copy of the game holds the save and this one plays on a
// stand-in. While it shows, it asks the store to try saving again every few seconds, and it goes
// away by itself once everything is saved. The text is the term "Your progress cannot be saved
// right now." of the language files.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SaveNotice : public engine::Component {
public:
    // Authored: the panel shown with the notice (authored hidden).
    engine::Ref<engine::SceneObject> panel;

    // Looks at the scene's store every frame; shows or hides the panel.
    void update() override;

    static void reflect(engine::Reflect<SaveNotice>& r);

private:
    float sinceRetry_ = 0;
};

} // namespace game
