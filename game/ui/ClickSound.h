#pragma once
// ClickSound: plays the audio source on its own object whenever the button on its own object is
// clicked, whatever the game's sound switch says (the switch belongs to the sound manager's
// sounds). Its clip is the source's own clip.

#include "engine/core/Component.h"

namespace game {

class ClickSound : public engine::Component {
public:
    // Adds the click listener (nothing when the object lacks the button or the source).
    void start() override;

    static void reflect(engine::Reflect<ClickSound>& r);
};

}  // namespace game
