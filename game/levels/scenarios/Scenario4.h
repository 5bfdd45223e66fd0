#pragma once
// Scenario 4, "Find Tibble!": a mouse hole, taped over, and a piece of cheese. The cheese brought to
// the hole (any index) lures the mouse out (`mouseKeys` entry 0, "mouseKey"). Each touch on the
// mouse changes its look (entries 1 and 2, "mouseKey1" and "mouseKey2"); the third sends it running
// behind the armchair, 2 s, and out pops Tibble, which solves the level. A touch on the tape
// ("keyscotch") peels it off.

#include "game/levels/framework/ScenarioMain.h"

#include <string>
#include <vector>

namespace game {

class Scenario4 : public ScenarioMain {
public:
    static constexpr int kTouchesToRun = 3;
    static constexpr float kRunToX = 5.0f; // the mouse's local x at the end of its run
    static constexpr float kRunSeconds = 2.0f;

    // Fields, in declaration order.
    std::vector<engine::Ref<engine::SceneObject>> mouseKeys; // the mouse's looks; entry 0 hidden at first
    engine::Ref<engine::SceneObject> scotch;                 // the tape over the hole
    engine::Ref<engine::SceneObject> mouse;                  // moved along its local x
    engine::Ref<engine::SceneObject> cat;                    // Tibble; hidden at first
    bool stepOne = false;                                    // the mouse's run has started
    int mouseTap = 0;

    // Any index: the mouse comes out.
    void TargetReached(int indexTag) override;
    // Passes the touched name on to StepClicked.
    void OnTargetHit(const std::string& hitInfoName) override;
    // The mouse's looks and its run, Tibble, and the tape.
    void StepClicked(const std::string& name) override;

    static void reflect(engine::Reflect<Scenario4>& r);

private:
    void startRun();
};

} // namespace game
