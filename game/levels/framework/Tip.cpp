/*
 * Shows and hides a chain of bubbles purely by their scale. Each pop starts the next one from a
 * callback inside its own sequence, until a null successor ends the chain. The awake step has to
 * come before the first showTip, because it records the scale at which the main bubble settles.
 */
#include "game/levels/framework/Tip.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Screens.h"

namespace game {

void Tip::awake() {
    // Read before HideTip sets the scale to 0, or the main bubble would settle at nothing.
    if (engine::SceneObject* main = bubbleMain.get()) startBubleMain = main->transform().localScale().x;
    HideTip();
}

void Tip::pop(const engine::Ref<engine::SceneObject>& bubble, float overshoot, float rest,
              void (Tip::*next)()) {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    engine::Sequence sequence = tweens.sequence().append(tweens.scale(bubble, overshoot, 0.2f));
    // Placed between growing and settling, the callback starts the next bubble after 0.2 s, while
    // this one still has 0.1 s to go.
    if (next) sequence.appendCallback(this, [this, next] { (this->*next)(); });
    sequence.append(tweens.scale(bubble, rest, 0.1f));
}

void Tip::showTip() {
    pop(bubble1, 1.6f, 1, &Tip::playBubble2);
}
void Tip::playBubble2() {
    pop(bubble2, 1.4f, 1, &Tip::playBubble3);
}
void Tip::playBubble3() {
    pop(bubbleMain, startBubleMain + 0.2f, startBubleMain, nullptr);
}

void Tip::HideTip() {
    setUniformScale(bubble1, 0);
    setUniformScale(bubble2, 0);
    setUniformScale(bubbleMain, 0);
}

void Tip::reflect(engine::Reflect<Tip>& r) {
    r.field("bubble1", &Tip::bubble1)
        .field("bubble2", &Tip::bubble2)
        .field("bubbleMain", &Tip::bubbleMain)
        .field("startBubleMain", &Tip::startBubleMain);
    r.operation("showTip", &Tip::showTip)
        .operation("playBubble2", &Tip::playBubble2)
        .operation("playBubble3", &Tip::playBubble3)
        .operation("HideTip", &Tip::HideTip);
}

}  // namespace game
