/*
 * Collects two independent flags from target reports and acts on them at the end of each frame, so
 * the reports may come in either order. The same per-frame step also swings the pendulum, whether
 * or not the level is solved.
 */
#include "game/levels/scenarios/Scenario29.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/shared/Shown.h"

namespace game {

namespace {
constexpr float kTurnBound = 0.1f; // of the rotation quaternion's z: about 11.5 degrees
constexpr float kDegreesPerSecond = 30.0f;
} // namespace

void Scenario29::TargetReached(int indexTag) {
    if (indexTag == 1) mDone = true;
    if (indexTag == 0) hDone = true;
}

void Scenario29::OnUpdateEnd() {
    // Repeated on every later frame on purpose: the base shows the check mark only once.
    if (mDone && hDone) {
        setShown(clockOpen, true);
        CaseCompleted();
    }
    swingPendulum();
}

void Scenario29::swingPendulum() {
    engine::SceneObject* pendulum = clockPendulum.get();
    if (!pendulum) return;
    const float z = pendulum->transform().rotation().z;
    // The direction changes only outside the band and is kept within it. Past z 0.1 each frame
    // turns back, even after a long frame overshot the bound. At 60 frames a second a step is 0.5
    // degrees.
    if (z > kTurnBound) goForward = false;
    if (z < -kTurnBound) goForward = true;
    const float step = kDegreesPerSecond * scene().time().deltaTime;
    pendulum->transform().rotate({0, 0, goForward ? step : -step});
}

void Scenario29::reflect(engine::Reflect<Scenario29>& r) {
    r.base<ScenarioMain>();
    r.field("clockOpen", &Scenario29::clockOpen)
        .field("clockPendulum", &Scenario29::clockPendulum)
        .field("goForward", &Scenario29::goForward)
        .field("mDone", &Scenario29::mDone)
        .field("hDone", &Scenario29::hDone);
}

} // namespace game
