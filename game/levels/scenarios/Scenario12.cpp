/*
 * Implements a pouring puzzle on three containers addressed by index: 0 holds up to 8 liters, 1 up
 * to 5, 2 up to 3. A touched name goes through indexOf to an index, and container() bundles that
 * index's scene objects with a pointer to its BoxMilk record. activObject carries the selection
 * from one touch to the next, so two touches make one pour. Records change first, and the labels
 * and milk surfaces are then redrawn from them.
 */
#include "game/levels/scenarios/Scenario12.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Screens.h"

namespace game {
namespace {

constexpr const char* kBowlName = "bowl";

// The label is the first world text among the container's children.
void setLabel(const engine::Ref<engine::SceneObject>& box, int amount) {
    const engine::SceneObject* b = box.get();
    if (engine::TextRenderer* label = b ? b->getComponentInChildren<engine::TextRenderer>() : nullptr)
        label->text = std::to_string(amount);
}

} // namespace

// The scene references are copies, but `record` points at the member itself, so changes made
// through it last. Any index other than 0 or 1 gives the 3-liter container, so callers must rule
// out the -1 of indexOf first.
Scenario12::Container Scenario12::container(int index) {
    switch (index) {
    case 0:
        return {box8, hand8, select8, milk8, &boxMilk8};
    case 1:
        return {box5, hand5, select5, milk5, &boxMilk5};
    default:
        return {box3, hand3, select3, milk3, &boxMilk3};
    }
}

int Scenario12::indexOf(const std::string& name) const {
    // This order has to match the cases in container() and the records array in checkIsDone.
    const engine::Ref<engine::SceneObject>* boxes[kContainerCount] = {&box8, &box5, &box3};
    for (int i = 0; i < kContainerCount; ++i)
        if (const engine::SceneObject* box = boxes[i]->get(); box && box->name == name) return i;
    return -1;
}

void Scenario12::OnTargetHit(const std::string& hitInfoName) {
    SelectActiveObject(hitInfoName);
}

void Scenario12::SelectActiveObject(const std::string& name) {
    if (const int index = indexOf(name); index >= 0) {
        const Container target = container(index);
        const engine::SceneObject* selected = activObject.get();
        // Touching the selected container again does not deselect it; it falls to the else branch
        // and is selected anew.
        if (selected && selected->name != name) {
            makeAction(selected->name, name);
            // The selection ends even when nothing could be poured, and the target does not become
            // selected, so the next pour needs a fresh first touch.
            activObject = {};
            setShown(target.hand, false);
            setShown(target.select, false);
        } else {
            activObject = target.box;
            setShown(target.hand, true);
            setShown(target.select, true);
        }
        return;
    }
    // A true checkIsDone also proves that activObject is set and that its name has a valid index,
    // which the lines below rely on.
    if (name != kBowlName || !checkIsDone()) return;
    setShown(bowlFull, true);
    container(indexOf(activObject->name)).record->currentValue = 0;
    updateMilkViews();
    CaseCompleted();
}

void Scenario12::makeAction(const std::string& from, const std::string& to) {
    const int source = indexOf(from);
    const int destination = indexOf(to);
    // Rejects unknown names and pouring a container into itself before container() is asked for a
    // record.
    if (source < 0 || destination < 0 || source == destination) return;
    actionFromTo(*container(source).record, *container(destination).record);
    updateMilkInBoxes();
}

// One way to get there, as liters in 8, 5 and 3: (8,0,0), (5,0,3), (5,3,0), (2,3,3), then 3 into 5
// moves only 2 and gives (2,5,1), with one liter in the smallest.
bool Scenario12::checkIsDone() const {
    const engine::SceneObject* selected = activObject.get();
    if (!selected) return false;
    const BoxMilk* records[kContainerCount] = {&boxMilk8, &boxMilk5, &boxMilk3};
    const int index = indexOf(selected->name);
    return index >= 0 && records[index]->currentValue == 1;
}

void Scenario12::updateMilkInBoxes() {
    for (int i = 0; i < kContainerCount; ++i) {
        const Container c = container(i);
        setLabel(c.box, c.record->currentValue);
        // Hides the marks of all three containers, so a selection's hand and highlight vanish with
        // the pour.
        setShown(c.hand, false);
        setShown(c.select, false);
    }
    updateMilkViews();
}

void Scenario12::updateMilkViews() {
    for (int i = 0; i < kContainerCount; ++i) {
        const Container c = container(i);
        updateMilkView(c.milk, *c.record);
    }
}

float Scenario12::surfaceY(const BoxMilk& box) {
    // Bare maxValue is the scenario's surface height, while box.maxValue is a capacity in liters.
    // The two early returns give the exact end heights, and a box of capacity 0 counts as full, so
    // it never reaches the division.
    if (box.isFull()) return maxValue;
    if (box.isEmpty()) return minValue;
    // With 3 liters in the container of 5: -3.1 + 3.65 / 5 * 3 = -0.91.
    return minValue +
           (maxValue - minValue) / static_cast<float>(box.maxValue) * static_cast<float>(box.currentValue);
}

void Scenario12::updateMilkView(const engine::Ref<engine::SceneObject>& milk, const BoxMilk& box) {
    engine::TweenManager::of(*this).localMoveY(milk, surfaceY(box), kSurfaceSeconds);
}

void Scenario12::reflect(engine::Reflect<Scenario12>& r) {
    r.base<ScenarioMain>();
    r.field("box8", &Scenario12::box8)
        .field("box5", &Scenario12::box5)
        .field("box3", &Scenario12::box3)
        .field("hand8", &Scenario12::hand8)
        .field("hand5", &Scenario12::hand5)
        .field("hand3", &Scenario12::hand3)
        .field("select8", &Scenario12::select8)
        .field("select5", &Scenario12::select5)
        .field("select3", &Scenario12::select3)
        .field("milk8", &Scenario12::milk8)
        .field("milk5", &Scenario12::milk5)
        .field("milk3", &Scenario12::milk3)
        .field("bowlFull", &Scenario12::bowlFull)
        .field("activObject", &Scenario12::activObject);
    r.operation("SelectActiveObject", &Scenario12::SelectActiveObject)
        .operation("updateMilkInBoxes", &Scenario12::updateMilkInBoxes);
}

} // namespace game
