#pragma once
// ScenarioMain: the base of every level. It turns the first touch of each frame into calls of the
// level's hooks, receives what the framework's components report (a target reached, a shake), runs
// the completion sequence (check mark, win sound, happy cat, report to the level's host) and shows
// and hides the level's hint. It reaches the game only through its host (LevelHost.h); the game asks
// it to show the hint (showTips). A level derives from it, replaces the hooks it needs and calls
// CaseCompleted() when it is solved. A level that overrides start() or update() replaces the base's
// first-frame or per-frame step completely.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/framework/FrameworkTouch.h"

#include <string>

namespace engine {
class DebugShapes;
class SceneObject;
}

namespace game {

class CatAnimation;

class ScenarioMain : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::SceneObject> checkMarkDone;  // authored inactive; may be empty
    engine::Ref<CatAnimation> catAnimation;          // may be empty
    engine::Ref<engine::SceneObject> tips;           // carries a Tip; authored inactive; may be empty
    // State.
    bool isDragOn = false;
    bool checkMarkAnimationStart = false;
    bool tipActive = false;

    // The engine's steps: the first-frame step switches the level interface on and calls AfterStart;
    // the per-frame step dispatches the first touch to the hooks.
    void start() override;
    void update() override;

    // Hooks a level replaces.
    virtual void AfterStart() {}
    virtual void StepClicked(const std::string& /*name*/) {}
    virtual void TargetReached(int indexTag);
    virtual void TargetReachedTwo(int indexTag, int secondIndex);
    virtual void DoShakingAction();
    virtual void OnTargetHit(const std::string& /*hitInfoName*/) {}
    virtual void OnTargetMoved() {}
    virtual void OnTargetMovedEditor() {}
    virtual void OnTouchPhaseEnd() {}
    virtual void OnUpdateEnd() {}
    virtual void DestroyScenario() {}
    // The lines and points the level's rules test, drawn by the debug view (world units). A level
    // names them with the constants its rules use, so the view cannot drift from the rules.
    virtual void declareDebugMarks(engine::DebugShapes& /*marks*/) const {}

    // Completion and hints.
    void CaseCompleted();
    void ShowCheckMarkDone();
    void DoCaseCompleted();
    void showTips();
    void hideTips();

    static void reflect(engine::Reflect<ScenarioMain>& r);
};

}  // namespace game
