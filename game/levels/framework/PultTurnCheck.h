#pragma once
// PultTurnCheck: a three-lamp indicator (yellow, red, green) driven by its level. PlayResetAnimation
// blinks red, yellow, red, then dark over 0.9 s through delayed calls by name.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class PultTurnCheck : public engine::Component {
public:
    engine::Ref<engine::SceneObject> yellow;
    engine::Ref<engine::SceneObject> red;
    engine::Ref<engine::SceneObject> green;

    void TurnOn();     // only yellow lit
    void TurnRight();  // only green lit
    void TurnWrong();  // only red lit
    void TurnReset();  // all dark
    // Red now, then "TurnOn" after 0.3 s, "TurnWrong" after 0.6 s, "TurnReset" after 0.9 s.
    void PlayResetAnimation();

    static void reflect(engine::Reflect<PultTurnCheck>& r);

private:
    void light(bool yellowOn, bool redOn, bool greenOn);
};

}  // namespace game
