/*
 * Runs a mouse that hides and reappears, and counts the holes closed by matching lids. A touch
 * hides the mouse in OnTargetHit, and OnTouchPhaseEnd picks its next hole. For the lids,
 * SetActiveHole must have named the dragged one before TargetReachedTwo can accept it. OnUpdateEnd
 * watches the count and completes the level.
 */
#include "game/levels/scenarios/Scenario5.h"

#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {
namespace {

// Indexed by hole position, which starts at 0: position 2 takes the lid "hole3".
constexpr const char* kLidNames[Scenario5::kHoleCount] = {"hole1", "hole2", "hole3", "hole4", "hole5"};

} // namespace

void Scenario5::TargetReachedTwo(int indexTag, int /*secondIndex*/) {
    if (indexTag < 0 || indexTag >= kHoleCount || activeHole != kLidNames[indexTag]) return;
    setShownAt(holes, indexTag, false);
    ++succesCount;
}

void Scenario5::OnTargetHit(const std::string& /*hitInfoName*/) {
    setShown(mouse, false);
}

void Scenario5::OnTouchPhaseEnd() {
    engine::SceneObject* m = mouse.get();
    // A mouse still shown was not hidden by this touch, so it stays where it is.
    if (!m || m->activeSelf()) return;
    // Kept apart because the loop overwrites holeIndex at each open hole and the last one wins.
    // With all five open, leaving 4 leads to 3, and leaving any other leads to 4. If no other hole
    // is open, the mouse reappears in its old place.
    const int left = holeIndex;
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        const engine::SceneObject* hole = holes[static_cast<std::size_t>(i)].get();
        if (i == left || !hole || !hole->activeSelf()) continue;
        holeIndex = i;
        m->transform().setPosition(hole->transform().position() + engine::Vec3{0, kMouseAboveHole, 0});
    }
    m->setActive(true);
}

void Scenario5::OnUpdateEnd() {
    if (passed || succesCount != kHolesToCatch) return;
    passed = true;
    CaseCompleted();
}

void Scenario5::SetActiveHole(const std::string& name) {
    activeHole = name;
}

void Scenario5::reflect(engine::Reflect<Scenario5>& r) {
    r.base<ScenarioMain>();
    r.field("holes", &Scenario5::holes)
        .field("mouse", &Scenario5::mouse)
        .field("passed", &Scenario5::passed)
        .field("holeIndex", &Scenario5::holeIndex)
        .field("activeHole", &Scenario5::activeHole)
        .field("succesCount", &Scenario5::succesCount);
    r.operation("SetActiveHole", &Scenario5::SetActiveHole);
}

} // namespace game
