/*
 * Ticks off named touch areas and completes the level at the tenth. StepClicked uses one index for
 * trigers, selected and checkMarks, so the three lists must keep the same order. OnUpdateEnd
 * separately watches the cat's position to reveal the sausage.
 */
#include "game/levels/scenarios/Scenario50.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario50::OnTargetHit(const std::string& hitInfoName) {
    StepClicked(hitInfoName);
}

void Scenario50::StepClicked(const std::string& name) {
    if (checking) return;
    checking = true;
    // The loop does not stop at the first match, so areas sharing a name are all ticked and
    // counted by one touch.
    for (std::size_t i = 0; i < trigers.size() && i < selected.size(); ++i) {
        const engine::SceneObject* area = trigers[i].get();
        // Skipping areas already selected keeps a repeated touch from raising the count.
        if (!area || area->name != name || selected[i]) continue;
        setShownAt(checkMarks, static_cast<int>(i), true);
        selected[i] = true;
        ++selectedItems;
    }
    if (selectedItems == kObjectCount) {
        // Set here so that OnUpdateEnd does not complete the level a second time.
        passed = true;
        CaseCompleted();
    }
    checking = false;
}

void Scenario50::OnUpdateEnd() {
    const engine::SceneObject* cat = catObj.get();
    // Exactly 7 is far enough. The flag latches, so sliding the cat back does not hide the sausage
    // again.
    if (!isCatMoved && cat && cat->transform().position().x >= kCatMovedX) {
        isCatMoved = true;
        setShown(sausage, true);
    }
    if (!passed && selectedItems == kObjectCount) {
        passed = true;
        CaseCompleted();
    }
}

void Scenario50::reflect(engine::Reflect<Scenario50>& r) {
    r.base<ScenarioMain>();
    r.field("trigers", &Scenario50::trigers)
        .field("checkMarks", &Scenario50::checkMarks)
        .field("sausage", &Scenario50::sausage)
        .field("catObj", &Scenario50::catObj)
        .field("selectedItems", &Scenario50::selectedItems)
        .field("checking", &Scenario50::checking)
        .field("isCatMoved", &Scenario50::isCatMoved)
        .field("passed", &Scenario50::passed);
}

} // namespace game
