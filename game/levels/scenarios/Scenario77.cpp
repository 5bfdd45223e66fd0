/*
 * Whether a hanging lamp is lit is read from its shown objects, not from a separate flag. Switch
 * reports and touches change the state and then run checkCaseComplete, so the goals can be met in
 * different orders. OnUpdateEnd only takes lamp 1 out of the circuit, after which toggleLamp
 * ignores it.
 */
#include "game/levels/scenarios/Scenario77.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

namespace {

// Flips one object on its own, so a lamp's lit and dark objects stay opposite only if they start
// that way.
void toggle(const engine::Ref<engine::SceneObject>& object) {
    setShown(object, !isShown(object));
}

} // namespace

void Scenario77::toggleLamp(int lamp) {
    switch (lamp) {
    case 1:
        // With lamp 1 out, report 0 toggles lamp 3 alone and report 1 toggles lamp 2 alone.
        if (lampL1NotActive) return;
        toggle(lamp1On);
        toggle(lamp1Off);
        return;
    case 2:
        toggle(lamp2On);
        toggle(lamp2Off);
        return;
    case 3:
        toggle(lamp3On);
        toggle(lamp3Off);
        return;
    default:
        return;
    }
}

void Scenario77::TargetReached(int indexTag) {
    switch (indexTag) {
    case 0:
        toggleLamp(1);
        toggleLamp(3);
        break;
    case 1:
        toggleLamp(2);
        toggleLamp(1);
        break;
    case 2:
        toggleLamp(2);
        toggleLamp(3);
        break;
    case 3:
        toggleLamp(2);
        break;
    case kLampInNewPlace:
        lampL1 = true;
        break;
    default:
        break;
    }
    // The circuit cannot feed all three: lamp 1 blows out.
    if (isShown(lamp1On) && isShown(lamp2On) && isShown(lamp3On) && !lampL1NotActive) {
        // Judged after both toggles of a report. From all dark, report 0 lights lamps 1 and 3,
        // then report 3 lights lamp 2, and lamp 1 goes out, leaving 2 and 3 lit.
        setShown(lamp1On, false);
        setShown(lamp1Off, true);
    }
    checkCaseComplete();
}

void Scenario77::OnTargetHit(const std::string& hitInfoName) {
    // One branch per touch, so a single tap cannot switch the lamp on and off again. An empty
    // button reference matches no name.
    if (!lampActive) {
        if (lampOffButton && hitInfoName == lampOffButton->name) {
            lampActive = true;
            setShown(lampOn, true);
            setShown(lampOnButton, true);
            setShown(lampOffButton, false);
        }
    } else if (lampOnButton && hitInfoName == lampOnButton->name) {
        lampActive = false;
        setShown(lampOn, false);
        setShown(lampOnButton, false);
        setShown(lampOffButton, true);
    }
    checkCaseComplete();
}

void Scenario77::OnUpdateEnd() {
    const engine::SceneObject* body = lampL1Obj.get();
    // World height, strictly below the limit. Once the flag is set, lifting the lamp back changes
    // nothing.
    if (lampL1NotActive || !body || body->transform().position().y >= kOutOfCircuitBelowY) return;
    lampL1NotActive = true;
    // Set outright instead of toggled, since the lamp may already be dark.
    setShown(lamp1On, false);
    setShown(lamp1Off, true);
}

void Scenario77::checkCaseComplete() {
    // Lamp 1's own hanging light plays no part in this test.
    if (lampL1 && lampActive && isShown(lamp2On) && isShown(lamp3On)) CaseCompleted();
}

void Scenario77::reflect(engine::Reflect<Scenario77>& r) {
    r.base<ScenarioMain>();
    r.field("lampOnButton", &Scenario77::lampOnButton)
        .field("lampOffButton", &Scenario77::lampOffButton)
        .field("lampOn", &Scenario77::lampOn)
        .field("lamp1On", &Scenario77::lamp1On)
        .field("lamp2On", &Scenario77::lamp2On)
        .field("lamp3On", &Scenario77::lamp3On)
        .field("lamp1Off", &Scenario77::lamp1Off)
        .field("lamp2Off", &Scenario77::lamp2Off)
        .field("lamp3Off", &Scenario77::lamp3Off)
        .field("lampL1Obj", &Scenario77::lampL1Obj)
        .field("lampActive", &Scenario77::lampActive)
        .field("lampL1", &Scenario77::lampL1)
        .field("lampL1NotActive", &Scenario77::lampL1NotActive);
    r.operation("checkCaseComplete", &Scenario77::checkCaseComplete);
}

} // namespace game
