#pragma once
// ScenarioBtnClicked: one button of the level list. It knows its scenario number and order index,
// shows one of three marks (passed, waiting with a pulsing question mark, locked) or the
// coming-soon label, and loads its scenario when tapped.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UIQMarkAnimation;

class ScenarioBtnClicked final : public engine::Component {
public:
    // Authored fields, in declaration order.
    int num = 0;           // scenario number
    int indexScenario = 0; // order index
    engine::Ref<engine::SceneObject> imgPassed;
    engine::Ref<engine::SceneObject> imgWaiting;
    engine::Ref<engine::SceneObject> imgLock;
    engine::Ref<engine::SceneObject> numberTxt;
    engine::Ref<engine::SceneObject> comingSoonTxt;
    engine::Ref<UIQMarkAnimation> uiQMarkAnimation;
    bool isComingSoon = false;

    // Subscribes OnButtonClick to the click of the button control on this object, unless the
    // list did as it built the button (listenToButton).
    void start() override;
    // Subscribes OnButtonClick to the button control on this object, once. The list calls it as it
    // builds its buttons ahead, so that the first show has less to do; a hidden button takes no tap.
    void listenToButton();

    // Loads the scenario through the game manager (which refuses a locked one); nothing when this
    // is the coming-soon button.
    void OnButtonClick();
    void setScenarioIndex(int index);
    // Sets the scenario number and shows the level number (order index + 1) in the button's first
    // text on an object switched on (the list around the button may still be hidden).
    void setScenario(int number);
    void setPassed();
    // Nothing on the coming-soon button.
    void setWaiting();
    void setLock();
    void SetComingSoon();

    static void reflect(engine::Reflect<ScenarioBtnClicked>& r);

private:
    void showMark(const engine::Ref<engine::SceneObject>& mark);

    bool listening_ = false;
};

} // namespace game
