/*
 * Turns each new press into an object name and counts presses on the notebook. `update` finds the
 * object, `StepClicked` decides by name, and `playSheetDropAnimation` picks the sheet from
 * `mouseTap`. That field must therefore rise only after the drop has been started, or the top
 * sheet would be skipped.
 */
#include "game/levels/scenarios/Scenario2.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace game {

namespace {
constexpr float kDropY = -10;
constexpr float kDropSeconds = 1;
constexpr int kSheets = 3;
} // namespace

void Scenario2::update() {
    const engine::Touch* touch = firstTouch(scene());
    // Only the start of a press counts; a held finger would otherwise drop sheet after sheet.
    if (!touch || touch->phase != engine::TouchPhase::Began) return;
    engine::log("Clicked");
    if (const engine::SceneObject* hit = pointerHitObject(scene())) {
        engine::log(hit->name);
        StepClicked(hit->name);
    }
}

void Scenario2::StepClicked(const std::string& name) {
    if (name == tag1) {
        engine::log(name);
        if (mouseTap > kSheets - 1) {
            CaseCompleted();
            return;
        }
        playSheetDropAnimation();
        ++mouseTap;
    } else if (name == tag2) {
        engine::log(name);
    }
}

void Scenario2::playSheetDropAnimation() {
    // Counts down from the last entry: `mouseTap` 0 gives 2, 1 gives 1 and 2 gives 0.
    const int index = kSheets - 1 - mouseTap;
    if (index < 0 || static_cast<size_t>(index) >= sheets.size()) return;
    auto& tweens = engine::TweenManager::of(*this);
    tweens.sequence().append(tweens.localMoveY(sheets[static_cast<size_t>(index)], kDropY, kDropSeconds));
}

void Scenario2::reflect(engine::Reflect<Scenario2>& r) {
    r.base<ScenarioMain>();
    r.field("sheets", &Scenario2::sheets).field("mouseTap", &Scenario2::mouseTap);
    r.operation("playSheetDropAnimation", &Scenario2::playSheetDropAnimation);
}

} // namespace game
