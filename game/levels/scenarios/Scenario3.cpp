/*
 * Turns a new press into an object by hit test and acts on that object's name. A mouse name leads
 * to a hide and a random show, a hole name to a stored selection.
 */
#include "game/levels/scenarios/Scenario3.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/shared/Shown.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// The whole name must match, case included, so "Mouse10" or "mouse1" is not found.
bool oneOf(std::string_view name, const std::array<std::string_view, 5>& names) {
    for (std::string_view candidate : names)
        if (name == candidate) return true;
    return false;
}

constexpr std::array<std::string_view, 5> kMice{"Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5"};
constexpr std::array<std::string_view, 5> kHoles{"hole1", "hole2", "hole3", "hole4", "hole5"};

} // namespace

void Scenario3::update() {
    const engine::Touch* touch = firstTouch(scene());
    if (!touch || touch->phase != engine::TouchPhase::Began) return;
    engine::log("Clicked");
    if (engine::SceneObject* hit = pointerHitObject(scene())) {
        // Cleared before the object is examined, so a press on anything but a hole leaves no
        // selection. A press that hits nothing skips this and keeps the old one.
        selectedHole = {};
        engine::log(hit->name);
        ObjectClicked(*hit);
    }
}

void Scenario3::ObjectClicked(engine::SceneObject& touched) {
    if (oneOf(touched.name, kMice)) {
        // Hiding comes first: if the draw picks this same mouse, it must end up shown.
        touched.setActive(false);
        ShowRandowMouse();
    } else if (oneOf(touched.name, kHoles)) {
        engine::log("Hole Selected");
        selectedHole = engine::Ref<engine::SceneObject>(&touched);
    }
}

void Scenario3::ShowRandowMouse() {
    if (mouses.empty()) return;
    setShownAt(mouses, engine::Random::rangeInt(0, static_cast<int>(mouses.size())), true);
}

void Scenario3::reflect(engine::Reflect<Scenario3>& r) {
    r.base<ScenarioMain>();
    r.field("mouses", &Scenario3::mouses).field("selectedHole", &Scenario3::selectedHole);
    r.operation("ShowRandowMouse", &Scenario3::ShowRandowMouse);
}

} // namespace game
