/*
 * Lets the player push a shutter upwards until it locks, then turn a knob that puts out the fire
 * and completes the level. awake picks the layout once from the screen's shape, and the ceiling
 * used later depends on that choice. OnTargetHit decides at each touch whether a drag begins, and
 * OnTargetMoved carries the drag out. The flicker runs on its own timer in OnUpdateEnd and stops
 * when the knob hides the flame group.
 */
#include "game/levels/scenarios/Scenario42.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/levels/framework/FrameworkTouch.h"
#include "game/shared/Shown.h"

namespace game {

void Scenario42::awake() {
    const engine::Screen& screen = scene().screen();
    // Without a positive height there is no ratio to divide for, and the wide layout stays in
    // force.
    if (screen.height <= 0) return;
    // The ratio is taken in single precision, so exactly 7 : 5 falls just below 1.4.
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // For example, 1024 x 768 gives 1.33 and takes the pad layout, while 1920 x 1080 gives 1.78
    // and leaves the shutter where the scene put it.
    if (static_cast<double>(ratio) >= kPadRatio) return;
    isPadRes = true;
    if (engine::SceneObject* shutter = mainObj.get()) {
        engine::Vec3 p = shutter->transform().localPosition();
        p.y = kPadStartY;
        shutter->transform().setLocalPosition(p);
    }
}

void Scenario42::OnTargetHit(const std::string& hitInfoName) {
    // Cleared first at every touch, so that a touch on anything but the unlocked shutter cannot
    // carry on an earlier drag.
    isDragOn = false;
    if (engine::SceneObject* knob = ovenToggle.get(); knob && hitInfoName == knob->name) {
        knob->transform().rotate({0, 0, kKnobTurnDegrees});
        setShown(fire, false);
        CaseCompleted();
        return;
    }
    if (const engine::SceneObject* shutter = mainObj.get();
        !mainIbjMoved && shutter && hitInfoName == shutter->name)
        isDragOn = true;
}

void Scenario42::OnTargetMoved() {
    engine::SceneObject* shutter = mainObj.get();
    const engine::Touch* touch = firstTouch(scene());
    if (!shutter || !touch) return;
    const std::optional<engine::Vec2> finger = screenToWorld(scene(), touch->position);
    if (!finger) return;
    engine::Transform& t = shutter->transform();
    engine::Vec3 p = t.position();
    // Only a finger above the shutter's origin moves it, and the origin then jumps to the finger's
    // height; x and z stay as they were.
    if (finger->y > p.y) {
        p.y = finger->y;
        t.setPosition(p);
    }
    // This limit is a world height, whereas the pad start height set in awake is a local one.
    const float ceiling = isPadRes ? kPadCeilingY : kCeilingY;
    // Reaching the ceiling exactly does not lock yet; the finger has to go past it. In the wide
    // layout a finger at 1.2 puts the shutter back to 0.9, ends the drag and locks it.
    if (p.y > ceiling) {
        p.y = ceiling;
        t.setPosition(p);
        isDragOn = false;
        mainIbjMoved = true;
    }
}

void Scenario42::OnUpdateEnd() {
    if (!isShown(fire) || !fireIsOn) return;
    nextTime += scene().time().deltaTime;
    if (nextTime < interval) return;
    flickerStep();
    // The time beyond the interval is dropped, so steps fall on whole frames: at 0.04 s a frame,
    // the flame changes every third frame, after 0.12 s.
    nextTime = 0;
}

void Scenario42::flickerStep() {
    // k is the index before the step and countIndex the one after it. From the initial 1 the
    // pictures come as fire2, fire3, then, after the wrap to 0, fire1, and so on round.
    const int k = countIndex++;
    setShown(fire1, k == 0);
    setShown(fire2, countIndex == 2);
    setShown(fire3, countIndex == 3);
    if (countIndex >= 3) countIndex = 0;
}

void Scenario42::reflect(engine::Reflect<Scenario42>& r) {
    r.base<ScenarioMain>();
    r.field("mainObj", &Scenario42::mainObj)
        .field("ovenToggle", &Scenario42::ovenToggle)
        .field("fire", &Scenario42::fire)
        .field("fire1", &Scenario42::fire1)
        .field("fire2", &Scenario42::fire2)
        .field("fire3", &Scenario42::fire3)
        .field("fireIsOn", &Scenario42::fireIsOn)
        .field("mainIbjMoved", &Scenario42::mainIbjMoved)
        .field("isPadRes", &Scenario42::isPadRes)
        .field("interval", &Scenario42::interval)
        .field("nextTime", &Scenario42::nextTime)
        .field("countIndex", &Scenario42::countIndex);
}

} // namespace game
