#pragma once
// Tip: the hint of a level, a chain of three thought bubbles drawn over it. Shown, the small bubble
// pops (0 to 0.3 s), then the middle one (0.2 to 0.5 s), then the main one with the clue (0.4 to 0.7 s).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Tip : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> bubble1;    // small
    engine::Ref<engine::SceneObject> bubble2;    // middle
    engine::Ref<engine::SceneObject> bubbleMain;  // holds the clue picture
    float startBubleMain = 2;                    // replaced at creation by the main bubble's scale

    // Notes the main bubble's authored scale and shrinks all three bubbles to nothing.
    void awake() override;

    // Pops the bubbles one after another.
    void showTip();
    void playBubble2();
    void playBubble3();
    // Shrinks all three to nothing at once (tweens under way are not stopped).
    void HideTip();

    static void reflect(engine::Reflect<Tip>& r);

private:
    void pop(const engine::Ref<engine::SceneObject>& bubble, float overshoot, float rest,
             void (Tip::*next)());
};

}  // namespace game
