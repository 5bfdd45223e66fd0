/*
 * Melts ice with a lamp until a jar drops and leaves a key, and completes the level when a target
 * is reached. OnTargetHit switches the lamp, and OnUpdateEnd adds up time only while it is lit and
 * its head is aimed. Each full interval melts one stage, and the last stage starts the jar's fall,
 * whose end shows the key. TargetReached is the separate final step: it swaps the closed box for
 * the open one.
 */
#include "game/levels/scenarios/Scenario53.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario53::TargetReached(int /*indexTag*/) {
    setShown(boxClose, false);
    setShown(boxOpen, true);
    CaseCompleted();
}

void Scenario53::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* offButton = lampOffButton.get();
    const engine::SceneObject* onButton = lampOnButton.get();
    // The off button is the one shown while the lamp is dark, and touching it lights the lamp. The
    // else matters: switchLamp changes lampActive, so a second independent test could switch the
    // lamp straight back if both buttons had the same name.
    if (!lampActive && offButton && hitInfoName == offButton->name)
        switchLamp(true);
    else if (lampActive && onButton && hitInfoName == onButton->name)
        switchLamp(false);
}

// Sets the flag and all three objects together, so that the button on show matches the lamp's
// state.
void Scenario53::switchLamp(bool on) {
    lampActive = on;
    setShown(lampOn, on);
    setShown(lampOnButton, on);
    setShown(lampOffButton, !on);
}

bool Scenario53::lampAimed() const {
    const engine::SceneObject* head = lampHead.get();
    if (!head) return false;
    engine::Quat q = head->transform().rotation();
    // q and -q are the same turn; a head turned on past a whole turn must still count as aimed.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    // For a turn about z alone, q.z is the sine of half the angle. A turn of 40 degrees gives
    // 0.342; 400 degrees gives -0.342 with w = -0.94, which the flip above brings to 0.342 as
    // well. Both limits are excluded.
    return q.z > kAimedZMin && q.z < kAimedZMax;
}

void Scenario53::OnUpdateEnd() {
    // Turning the lamp off or away only pauses the melting: nextTime1 keeps the time gathered so
    // far.
    if (playJarDropAnim || !lampActive || !lampAimed()) return;
    nextTime1 += scene().time().deltaTime;
    if (nextTime1 < interval1) return;
    nextTime1 = 0;
    meltOneStage();
}

void Scenario53::meltOneStage() {
    ++iceCount;
    // With three layers, step 1 swaps layer 0 for 1 and step 2 swaps 1 for 2. Further steps only
    // count, so the last layer stays shown. The drop depends on kMeltStepsToDrop, not on the
    // number of layers.
    if (iceCount < static_cast<int>(iceLayers.size())) {
        setShownAt(iceLayers, iceCount - 1, false);
        setShownAt(iceLayers, iceCount, true);
    }
    if (iceCount >= kMeltStepsToDrop) {
        // Stops OnUpdateEnd from melting further, so the drop is started from there only once.
        playJarDropAnim = true;
        PlayJarDropAnimation();
    }
}

void Scenario53::PlayJarDropAnimation() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.sequence()
        .append(tweens.moveY(jar, kJarFloorY, kJarDropSeconds))
        .appendCallback(this,
                        [this] {
                            // Runs after the fall, so the key takes the jar's place only when the
                            // jar is down.
                            setShown(key, true);
                            setShown(jar, false);
                        })
        .setDelay(kJarDropDelay);
}

void Scenario53::reflect(engine::Reflect<Scenario53>& r) {
    r.base<ScenarioMain>();
    r.field("lampOnButton", &Scenario53::lampOnButton)
        .field("lampOffButton", &Scenario53::lampOffButton)
        .field("lampHead", &Scenario53::lampHead)
        .field("lampOn", &Scenario53::lampOn)
        .field("jar", &Scenario53::jar)
        .field("key", &Scenario53::key)
        .field("iceLayers", &Scenario53::iceLayers)
        .field("boxClose", &Scenario53::boxClose)
        .field("boxOpen", &Scenario53::boxOpen)
        .field("lampActive", &Scenario53::lampActive)
        .field("interval1", &Scenario53::interval1)
        .field("nextTime1", &Scenario53::nextTime1)
        .field("iceCount", &Scenario53::iceCount)
        .field("playJarDropAnim", &Scenario53::playJarDropAnim);
    r.operation("PlayJarDropAnimation", &Scenario53::PlayJarDropAnimation);
}

} // namespace game
