/*
 * Taps and cloud positions both feed this level. OnTargetHit counts tree taps and marks finds,
 * while OnUpdateEnd watches the clouds. The two lure animations end by showing a touch area, so a
 * tap on it comes back through OnTargetHit like any other find. A flag set just before each lure
 * starts keeps these handlers from starting it twice, and passed is shared by both handlers so
 * that neither completes a level already marked as solved.
 */
#include "game/levels/scenarios/Scenario55.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/ambient/MouseRun.h"
#include "game/shared/Shown.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kClimbSeconds = 1.0f;
constexpr float kSkySeconds = 1.0f;
constexpr float kMouseDelaySeconds = 1.0f;
constexpr float kMouseRunSeconds = 1.0f;

// World x, both ends included. An empty reference counts as outside, so a missing cloud never
// covers the sun.
bool worldXWithin(const engine::Ref<engine::SceneObject>& object, float low, float high) {
    const engine::SceneObject* o = object.get();
    if (!o) return false;
    const float x = o->transform().position().x;
    return x >= low && x <= high;
}

} // namespace

void Scenario55::OnTargetHit(const std::string& hitInfoName) {
    // The tests run left to right, so the count grows only on tree taps before the climb. The
    // fifth tap takes it from 4 to 5 and starts the climb, and it then stays at 5.
    if (!lenivecAnimation && hitInfoName == kTreeName && ++treeHitCount == kTreeTaps) {
        lenivecAnimation = true;
        playLenivecAnimation();
    }
    // A nested call made while marks are being set stops here, though its tree tap has already
    // been counted.
    if (checking) return;
    checking = true;
    // Bounded by both containers: a scene with fewer areas than creatures is not read past its
    // end, and surplus areas are ignored.
    const size_t count = std::min(trigers.size(), selected.size());
    for (size_t i = 0; i < count; ++i) {
        const engine::SceneObject* area = trigers[i].get();
        // Skipping areas already selected means a repeated tap adds nothing to selectedItems.
        if (!area || area->name != hitInfoName || selected[i]) continue;
        setShownAt(checkMarks, static_cast<int>(i), true);
        selected[i] = true;
        ++selectedItems;
    }
    if (selectedItems == kCreatures) {
        if (!passed) CaseCompleted();
        passed = true;
    }
    checking = false;
}

bool Scenario55::cloudsCoverTheSun() const {
    return worldXWithin(cloud2, kCloud2MinX, kCloud2MaxX) && worldXWithin(cloud1, kCloud1MinX, kCloud1MaxX);
}

void Scenario55::OnUpdateEnd() {
    // Latched: sliding the clouds away again does not call the mouse back.
    if (!playMouseAnumation && cloudsCoverTheSun()) {
        playMouseAnumation = true;
        playMouseAnimation();
    }
    if (!passed && selectedItems == kCreatures) {
        passed = true;
        CaseCompleted();
    }
}

void Scenario55::playLenivecAnimation() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    // The callback follows the move, so the touch area stays as it was during the climb.
    tweens.sequence().append(tweens.moveY(lenivec, kSlothRestY, kClimbSeconds)).appendCallback(this, [this] {
        setShown(lenivecTouchArea, true);
    });
}

void Scenario55::playMouseAnimation() {
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    setShown(skyBack, true);
    if (engine::SceneObject* sky = skyBack.get())
        tweens.fade(sky->getComponent<engine::SpriteRenderer>(), &engine::SpriteRenderer::color, 1.0f,
                    kSkySeconds);
    // The delay belongs to this sequence alone. The fade above starts at once, giving sky from 0
    // to 1 s and mouse from 1 to 2 s.
    tweens.sequence()
        .append(tweens.moveX(mouse, kMouseRestX, kMouseRunSeconds))
        .appendCallback(this,
                        [this] {
                            // The mouse is looked up again when the run ends, and a missing object
                            // or component only skips the stop.
                            engine::SceneObject* m = mouse.get();
                            if (MouseRun* run = m ? m->getComponent<MouseRun>() : nullptr)
                                run->playAnimation = false;
                            setShown(mouseTouchArea, true);
                        })
        .setDelay(kMouseDelaySeconds);
}

void Scenario55::reflect(engine::Reflect<Scenario55>& r) {
    r.base<ScenarioMain>();
    r.field("lenivec", &Scenario55::lenivec)
        .field("lenivecTouchArea", &Scenario55::lenivecTouchArea)
        .field("mouse", &Scenario55::mouse)
        .field("mouseTouchArea", &Scenario55::mouseTouchArea)
        .field("cloud1", &Scenario55::cloud1)
        .field("cloud2", &Scenario55::cloud2)
        .field("skyBack", &Scenario55::skyBack)
        .field("trigers", &Scenario55::trigers)
        .field("checkMarks", &Scenario55::checkMarks)
        .field("selectedItems", &Scenario55::selectedItems)
        .field("treeHitCount", &Scenario55::treeHitCount)
        .field("lenivecAnimation", &Scenario55::lenivecAnimation)
        .field("passed", &Scenario55::passed)
        .field("checking", &Scenario55::checking)
        .field("playMouseAnumation", &Scenario55::playMouseAnumation);
    r.operation("playLenivecAnimation", &Scenario55::playLenivecAnimation)
        .operation("playMouseAnimation", &Scenario55::playMouseAnimation);
}

} // namespace game
