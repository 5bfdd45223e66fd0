/*
 * Keeps a quarter-turn counter and derives the shown angle from it. awake sets the angle directly,
 * while a tap starts a tween whose end calls the level. The counter changes at the tap, so during
 * a turn spin already holds the value the piece is turning to.
 */
#include "game/levels/framework/FramePiece.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

namespace {

constexpr float kTurnSeconds = 0.4f;

}  // namespace

float FramePiece::angleOf(int spinValue) const {
    float angle = 0;
    switch (spinValue) {
        case 0: angle = 360; break;
        case 1: angle = 90; break;
        case 2: angle = 180; break;
        case 3: angle = 270; break;
        default: break;
    }
    return clockwise ? -angle : angle;
}

void FramePiece::awake() {
    // The upper bound is exclusive: the draw gives 0 to 3, the values angleOf has cases for.
    spin = engine::Random::rangeInt(0, 4);
    transform().setLocalEulerAngles({0, 0, angleOf(spin)});
}

void FramePiece::update() {
    if (tappedThisFrame(*this)) rotatePiece();
}

void FramePiece::rotatePiece() {
    // From spin 3 (270) the next target is spin 0, given as 360: one more quarter turn in the same
    // direction.
    spin = spin >= 3 ? 0 : spin + 1;
    engine::TweenManager::of(*this)
        .localRotate(engine::Ref<engine::SceneObject>(&object()), {0, 0, angleOf(spin)}, kTurnSeconds,
                     engine::RotateMode::Shortest)
        .onComplete(this, [this] {
            // The level is looked up when the turn ends, not when the tap comes; without one
            // nothing is called or logged.
            ScenarioMain* level = main.get();
            if (level && !level->callOperation("pieceRotated"))
                engine::log("FramePiece: the level of ", object().name, " has no operation pieceRotated");
        });
}

void FramePiece::reflect(engine::Reflect<FramePiece>& r) {
    r.field("main", &FramePiece::main).field("clockwise", &FramePiece::clockwise);
    r.operation("rotatePiece", &FramePiece::rotatePiece);
}

}  // namespace game
