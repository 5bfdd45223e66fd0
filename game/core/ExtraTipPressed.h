#pragma once
// ExtraTipPressed: an extra hint inside a level, a tappable object that reveals one more clue for
// 10 keys. Tapped (a touch that begins on it), it pays through the game manager, hides itself and
// shows the clue; without enough keys the key shop opens instead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ExtraTipPressed : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tipOn;  // the extra clue

    void update() override;
    // Pays 10 keys; on success hides this object and shows the clue.
    void OnExtraTipPressed();

    static void reflect(engine::Reflect<ExtraTipPressed>& r);
};

}  // namespace game
