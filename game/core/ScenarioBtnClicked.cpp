/*
 * Turns the list's calls into what a level button shows, and its click into a scenario load. The
 * list hooks up the click, sets the order index, then the scenario number, and last a state; the
 * states share showMark, which keeps at most one of the three marks on, and start or stop the
 * pulse along with it. Once isComingSoon is set, clicks and the waiting state are ignored.
 */
#include "game/core/ScenarioBtnClicked.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/UIQMarkAnimation.h"
#include "game/shared/Screens.h"

#include <string>

namespace game {
namespace {

// The first text from the button down on objects switched on: the one a player sees once the
// list shows, found alike while the list is still hidden.
engine::Text* firstShownText(const engine::SceneObject& object) {
    if (!object.activeSelf()) return nullptr;
    if (auto* text = object.getComponent<engine::Text>()) return text;
    // Depth first, in child order. A child that is switched off rules out its whole branch, while
    // the parents above the button are not asked, which is why a hidden list makes no difference.
    for (const auto& child : object.children())
        if (engine::Text* text = firstShownText(*child)) return text;
    return nullptr;
}

} // namespace

void ScenarioBtnClicked::start() {
    listenToButton();
}

void ScenarioBtnClicked::listenToButton() {
    // Both the list's build and start() come through here; without the flag the second call would
    // add a second listener and one tap would load the scenario twice.
    if (listening_) return;
    listening_ = true;
    if (auto* button = object().getComponent<engine::Button>())
        button->addClickListener([this] { OnButtonClick(); }, this);
}

void ScenarioBtnClicked::OnButtonClick() {
    if (isComingSoon) return;
    if (GameManager* manager = GameManager::instance) manager->LoadScenario(num, indexScenario);
}

void ScenarioBtnClicked::setScenarioIndex(int index) {
    indexScenario = index;
}

void ScenarioBtnClicked::setScenario(int number) {
    num = number;
    // The label is derived from indexScenario, so the index must be set first: index 0 shows "1".
    // A later setScenarioIndex does not redraw it.
    if (engine::Text* text = firstShownText(object())) text->setText(std::to_string(indexScenario + 1));
}

void ScenarioBtnClicked::showMark(const engine::Ref<engine::SceneObject>& mark) {
    // Compares the addresses of the Ref members, not the objects they refer to. The argument must
    // be one of these three members itself; a copy of one would match none and hide all three.
    for (const auto* m : {&imgPassed, &imgWaiting, &imgLock})
        setShown(*m, m == &mark);
}

void ScenarioBtnClicked::setPassed() {
    showMark(imgPassed);
    // The pulse loops without end until it is killed, so leaving the waiting state has to stop it
    // explicitly.
    if (UIQMarkAnimation* pulse = uiQMarkAnimation.get()) pulse->FinishAnimation();
}

void ScenarioBtnClicked::setWaiting() {
    // The list's updateItems also reaches the coming-soon button, whose index equals the number of
    // scenarios. With 30 scenarios and a progress index of 30 it would be marked as waiting but
    // for this check.
    if (isComingSoon) return;
    showMark(imgWaiting);
    if (UIQMarkAnimation* pulse = uiQMarkAnimation.get()) pulse->StartAnimation();
}

void ScenarioBtnClicked::setLock() {
    showMark(imgLock);
    if (UIQMarkAnimation* pulse = uiQMarkAnimation.get()) pulse->FinishAnimation();
}

void ScenarioBtnClicked::SetComingSoon() {
    isComingSoon = true;
    // The temporary's address equals none of the members', so all three marks go off.
    showMark({});
    if (UIQMarkAnimation* pulse = uiQMarkAnimation.get()) pulse->FinishAnimation();
    setShown(numberTxt, false);
    setShown(comingSoonTxt, true);
}

void ScenarioBtnClicked::reflect(engine::Reflect<ScenarioBtnClicked>& r) {
    r.field("num", &ScenarioBtnClicked::num)
        .field("indexScenario", &ScenarioBtnClicked::indexScenario)
        .field("imgPassed", &ScenarioBtnClicked::imgPassed)
        .field("imgWaiting", &ScenarioBtnClicked::imgWaiting)
        .field("imgLock", &ScenarioBtnClicked::imgLock)
        .field("numberTxt", &ScenarioBtnClicked::numberTxt)
        .field("comingSoonTxt", &ScenarioBtnClicked::comingSoonTxt)
        .field("uiQMarkAnimation", &ScenarioBtnClicked::uiQMarkAnimation)
        .field("isComingSoon", &ScenarioBtnClicked::isComingSoon);
    r.operation("OnButtonClick", &ScenarioBtnClicked::OnButtonClick)
        .operation("setScenarioIndex", &ScenarioBtnClicked::setScenarioIndex)
        .operation("setScenario", &ScenarioBtnClicked::setScenario)
        .operation("setPassed", &ScenarioBtnClicked::setPassed)
        .operation("setWaiting", &ScenarioBtnClicked::setWaiting)
        .operation("setLock", &ScenarioBtnClicked::setLock)
        .operation("SetComingSoon", &ScenarioBtnClicked::SetComingSoon);
}

} // namespace game
