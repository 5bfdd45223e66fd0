/*
 * A touch selects a page, moving the finger pulls it down, and a check on every frame decides
 * whether it falls. OnTargetHit sets activObject through SelectActiveObject and raises isDragOn;
 * OnTargetMoved then moves that page. checkFlyDown holds off while isDragOn is set, and once it is
 * clear sets the page's out flag and starts the fall. The out flags also steer which page the next
 * touch selects.
 */
#include "game/levels/scenarios/Scenario9.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDraw.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/FrameworkTouch.h"

namespace game {

void Scenario9::OnTargetHit(const std::string& hitInfoName) {
    const engine::SceneObject* body = notbookCalendar.get();
    if (body && hitInfoName == body->name) {
        PlayDayAnimation();
        isDragOn = false;
        return;
    }
    SelectActiveObject(hitInfoName);
    isDragOn = true;
}

void Scenario9::PlayDayAnimation() {
    // With no positions authored there is no entry to pick, so the marker stays where it is.
    if (coord.empty()) return;
    const engine::Vec3 target =
        coord[static_cast<size_t>(engine::Random::rangeInt(0, static_cast<int>(coord.size())))];
    engine::TweenManager::of(*this).localMove(day, {target.x, target.y, 0}, kDaySeconds);
}

void Scenario9::SelectActiveObject(const std::string& name) {
    // A lower page is never pulled while a page above it is still on.
    if (name == "page1") {
        if (!page1Out) activObject = page1;
    } else if (name == "page2") {
        // With page1 still on, a touch on page2 pulls page1. Once page1Out is set it pulls page2,
        // and when both are out the selection stays as it was.
        if (!page1Out)
            activObject = page1;
        else if (!page2Out)
            activObject = page2;
    } else if (name == "page3") {
        if (!page2Out)
            activObject = page2;
        else if (!page1Out)
            activObject = page1;
        else if (!page3Out)
            activObject = page3;
    } else {
        // Any other name clears the selection, which makes OnTargetMoved and checkFlyDown return
        // early even though OnTargetHit still raises isDragOn.
        activObject = {};
    }
}

void Scenario9::OnTargetMoved() {
    engine::SceneObject* page = activObject.get();
    const engine::Touch* touch = firstTouch(scene());
    if (!page || !touch) return;
    engine::log("move => " + page->name);
    const std::optional<engine::Vec2> finger = screenToWorld(scene(), touch->position);
    if (!finger) return;
    engine::Transform& t = page->transform();
    const engine::Vec3 p = t.position();
    // For a page at y 5.0 a finger at 4.7 moves nothing, since 5.0 is not above 5.1. At 4.5 the
    // limit is 4.9, so the page jumps to 4.5 and the gap becomes 0 for the rest of the touch. A
    // finger moving back up fails the test and leaves the page where it is.
    const float gap = waitingFirstTouchDelta ? kFirstTouchDelta : 0.0f;
    if (p.y > finger->y + gap) {
        waitingFirstTouchDelta = false;
        t.setPosition({p.x, finger->y, p.z});
    }
}

void Scenario9::OnTouchPhaseEnd() {
    waitingFirstTouchDelta = true;
}

void Scenario9::OnUpdateEnd() {
    checkFlyDown();
}

void Scenario9::checkFlyDown() {
    engine::SceneObject* page = activObject.get();
    // The test is strict: a page at exactly 2.67 stays and one at 2.6 falls. The page remains
    // selected and below the line afterwards, so the out flags tested below are what keep its fall
    // from starting again on each frame.
    if (!page || !page->activeSelf() || page->transform().position().y >= kTearOffY || isDragOn) return;
    const std::string& name = page->name;
    if (name == "page1" && !page1Out) {
        isDragOn = false;
        page1Out = true;
        PlayPageOutAnum(activObject);
    } else if (name == "page2" && !page2Out) {
        isDragOn = false;
        page2Out = true;
        PlayPageOutAnum(activObject);
    } else if (name == "page3" && !page3Out) {
        isDragOn = false;
        page3Out = true;
        PlayPageOutAnum(activObject);
        // The level completes as the third page begins to fall, without waiting for the tween to
        // end.
        CaseCompleted();
    }
}

void Scenario9::PlayPageOutAnum(const engine::Ref<engine::SceneObject>& page) {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // The fall is given in local y, whereas the tear-off line is compared with position(), so the
    // two heights are not on the same scale if the page's parent is offset.
    tweens.sequence().append(tweens.localMoveY(page, kFallLocalY, kFallSeconds));
}

void Scenario9::declareDebugMarks(engine::DebugShapes& marks) const {
    // The height in the label is plain text and has to be changed by hand together with kTearOffY.
    marks.horizontalLine(kTearOffY, engine::DebugDraw::kMarkColor, "a page let go below y 2.67 falls");
}

void Scenario9::reflect(engine::Reflect<Scenario9>& r) {
    r.base<ScenarioMain>();
    r.field("page1Out", &Scenario9::page1Out)
        .field("page2Out", &Scenario9::page2Out)
        .field("page3Out", &Scenario9::page3Out)
        .field("page1", &Scenario9::page1)
        .field("page2", &Scenario9::page2)
        .field("page3", &Scenario9::page3)
        .field("notbookCalendar", &Scenario9::notbookCalendar)
        .field("day", &Scenario9::day)
        .field("activObject", &Scenario9::activObject)
        .field("waitingFirstTouchDelta", &Scenario9::waitingFirstTouchDelta)
        .field("coord", &Scenario9::coord);
    r.operation("PlayDayAnimation", &Scenario9::PlayDayAnimation)
        .operation("SelectActiveObject", &Scenario9::SelectActiveObject)
        .operation("checkFlyDown", &Scenario9::checkFlyDown);
}

} // namespace game
