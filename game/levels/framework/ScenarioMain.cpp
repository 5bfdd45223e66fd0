// Design notes. The level base reads only the first touch, once per frame, in the level's own
// update; the framework's components read the same touch independently. The completion sequence
// ends in a delayed call by name, so it dies with the level: the engine cancels delayed calls and
// tween callbacks of destroyed components, and DoCaseCompleted also refuses to report for a level
// already on its way out (destroyed earlier in the same frame); the host ignores a report from a level
// that another one has replaced.

#include "game/levels/framework/ScenarioMain.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "game/levels/framework/CatAnimation.h"
#include "game/levels/framework/LevelHost.h"
#include "game/levels/framework/Tip.h"

#include <string>

namespace game {
namespace {

constexpr const char* kTipOffName = "tip_off";
constexpr const char* kDoCaseCompleted = "DoCaseCompleted";
constexpr float kCheckMarkDelay = 0.3f;
constexpr float kReportDelay = 0.5f;

}  // namespace

void ScenarioMain::start() {
    if (LevelHost* host = LevelHost::of(scene())) host->levelStarted();
    AfterStart();
}

void ScenarioMain::update() {
    const engine::Input* input = scene().system<engine::Input>();
    if (input && input->touchCount() > 0) {
        const engine::TouchPhase phase = input->touch(0).phase;
        if (phase == engine::TouchPhase::Began) {
            const engine::SceneObject* hit = pointerHitObject(scene());
            if (tipActive) {
                // The touch only closes the hint; it reaches no hook in this frame.
                if (!hit || hit->name != kTipOffName) hideTips();
                return;
            }
            if (hit) {
                isDragOn = true;
                const std::string hitName = hit->name;
                OnTargetHit(hitName);
            }
            if (LevelHost* host = LevelHost::of(scene())) host->playLevelSound(LevelSound::Tap);
        } else if (phase == engine::TouchPhase::Moved) {
            if (isDragOn) OnTargetMoved();
        } else if (phase == engine::TouchPhase::Ended) {
            isDragOn = false;
            OnTouchPhaseEnd();
        }
    }
    OnUpdateEnd();
}

void ScenarioMain::TargetReached(int /*indexTag*/) {
    engine::log("==> TargetReached");
}

void ScenarioMain::TargetReachedTwo(int /*indexTag*/, int /*secondIndex*/) {
    engine::log("==> TargetReached");
}

void ScenarioMain::DoShakingAction() {
    engine::log("ScenarioMain ==> DoShakingAction");
}

void ScenarioMain::CaseCompleted() {
    ShowCheckMarkDone();
    if (LevelHost* host = LevelHost::of(scene())) host->levelSolved();
}

void ScenarioMain::ShowCheckMarkDone() {
    engine::SceneObject* checkMark = checkMarkDone.get();
    if (!checkMark) {
        if (!checkMarkAnimationStart) DoCaseCompleted();
        return;
    }
    if (checkMarkAnimationStart) return;
    if (LevelHost* host = LevelHost::of(scene())) host->playLevelSound(LevelSound::Win);
    checkMarkAnimationStart = true;
    checkMark->setActive(true);
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.sequence()
        .append(tweens.scale(checkMarkDone, 2.2f, 0.4f))
        .append(tweens.scale(checkMarkDone, 1.8f, 0.15f))
        .appendCallback(this, [this] { invoke(&ScenarioMain::DoCaseCompleted, kReportDelay); })
        .setDelay(kCheckMarkDelay);
    if (CatAnimation* cat = catAnimation.get()) cat->PlayHappy();
}

void ScenarioMain::DoCaseCompleted() {
    if (object().destroyPending()) return;
    engine::log("Main -> DoCaseCompleted");
    if (LevelHost* host = LevelHost::of(scene())) host->levelCompleted(object());
}

void ScenarioMain::showTips() {
    engine::SceneObject* hint = tips.get();
    if (!hint) return;
    hint->setActive(true);
    if (Tip* tip = hint->getComponent<Tip>()) tip->showTip();
    tipActive = true;
}

void ScenarioMain::hideTips() {
    engine::SceneObject* hint = tips.get();
    if (!hint) return;
    hint->setActive(false);
    if (Tip* tip = hint->getComponent<Tip>()) tip->HideTip();
    tipActive = false;
}

void ScenarioMain::reflect(engine::Reflect<ScenarioMain>& r) {
    r.field("checkMarkDone", &ScenarioMain::checkMarkDone)
        .field("catAnimation", &ScenarioMain::catAnimation)
        .field("tips", &ScenarioMain::tips)
        .field("isDragOn", &ScenarioMain::isDragOn)
        .field("checkMarkAnimationStart", &ScenarioMain::checkMarkAnimationStart)
        .field("tipActive", &ScenarioMain::tipActive);
    r.operation("AfterStart", &ScenarioMain::AfterStart)
        .operation("StepClicked", &ScenarioMain::StepClicked)
        .operation("TargetReached", &ScenarioMain::TargetReached)
        .operation("DoShakingAction", &ScenarioMain::DoShakingAction)
        .operation("OnTargetHit", &ScenarioMain::OnTargetHit)
        .operation("OnTargetMoved", &ScenarioMain::OnTargetMoved)
        .operation("OnTargetMovedEditor", &ScenarioMain::OnTargetMovedEditor)
        .operation("OnTouchPhaseEnd", &ScenarioMain::OnTouchPhaseEnd)
        .operation("OnUpdateEnd", &ScenarioMain::OnUpdateEnd)
        .operation("DestroyScenario", &ScenarioMain::DestroyScenario)
        .operation("CaseCompleted", &ScenarioMain::CaseCompleted)
        .operation("ShowCheckMarkDone", &ScenarioMain::ShowCheckMarkDone)
        .operation(kDoCaseCompleted, &ScenarioMain::DoCaseCompleted)
        .operation("showTips", &ScenarioMain::showTips)
        .operation("hideTips", &ScenarioMain::hideTips);
}

}  // namespace game
