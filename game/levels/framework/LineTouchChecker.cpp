/*
 * Turns finger movement into a stroke count and the count into a single report. The hooks run
 * inside readFirstTouch and only change state; update tests the total right afterwards, so the
 * fifth stroke is reported in the frame that completes it.
 */
#include "game/levels/framework/LineTouchChecker.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/levels/framework/ScenarioMain.h"

namespace game {

namespace {

constexpr float kStroke = 1.1f;  // vertical travel of one stroke
constexpr int kStrokesToPass = 5;

}  // namespace

void LineTouchChecker::onOwnTouchBegan(const engine::Touch& /*touch*/, std::optional<engine::Vec2> finger) {
    if (!finger) return;
    startPos = engine::Vec3(*finger);
    tuched = true;
}

void LineTouchChecker::onTouchMoved(const engine::Touch& /*touch*/, std::optional<engine::Vec2> finger) {
    if (!tuched || !finger) return;
    // Positive when the finger has moved down: from an anchor at 2.0 to 0.8 the travel is 1.2,
    // which exceeds 1.1 and counts.
    const float travel = startPos.y - finger->y;
    if (travel > kStroke || travel < -kStroke) {
        // The new anchor is the finger itself, so any excess is dropped: a single step of 2.5
        // counts as one stroke, not two.
        startPos = engine::Vec3(*finger);
        ++lineCount;
    }
}

void LineTouchChecker::onTouchEnded() { tuched = false; }

void LineTouchChecker::update() {
    readFirstTouch();
    if (!linePassed && lineCount >= kStrokesToPass) {
        // Lets go of the finger, so the rest of this touch counts no more strokes.
        tuched = false;
        linePassed = true;
        if (ScenarioMain* level = activeScenario.get()) level->TargetReached(0);
    }
}

void LineTouchChecker::reflect(engine::Reflect<LineTouchChecker>& r) {
    r.field("activeScenario", &LineTouchChecker::activeScenario)
        .field("startPos", &LineTouchChecker::startPos)
        .field("lineCount", &LineTouchChecker::lineCount)
        .field("tuched", &LineTouchChecker::tuched)
        .field("linePassed", &LineTouchChecker::linePassed);
}

}  // namespace game
