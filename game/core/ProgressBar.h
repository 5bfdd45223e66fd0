#pragma once
// ProgressBar: the title progress panel of the passed screen. It shows "current/goal" and a bar
// (a mask over the bar picture) that grows, 3 units a frame, towards the share of the goal
// reached; when a goal is reached the bar fills, hides, and the title's prize jumps out.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ProgressBar : public engine::Component {
public:
    // Authored fields, in declaration order.
    engine::Ref<engine::RectTransform> barMaskRT; // its width is the visible length of the bar
    engine::Ref<engine::Text> levelProgress;
    engine::Ref<engine::SceneObject> bar;
    engine::Ref<engine::SceneObject> prize;
    engine::Ref<engine::SceneObject> sunrays;                 // not switched by the code
    std::vector<engine::Ref<engine::SceneObject>> prizes;     // one per title index
    std::vector<engine::Ref<engine::SceneObject>> titleNames; // the name of each title, shown with its prize
    float barWidth = 0;
    float goalWidth = 0;
    bool playAnimation = true; // the bar is frozen (a goal was reached, or none is set yet)
    engine::Vec3 prizeStartPos{1, 1, 1};

    // When the panel is first shown: reads the full width, empties the bar, notes the prize's place.
    void awake() override;
    // Grows the bar towards its goal width; past the full width, the goal is reached.
    void update() override;
    // The panel goes (next was pressed) while the bar still grows: it settles where it was going, so
    // that the next pass starts from the count it shows. A title completed that way starts the next
    // one empty, its prize back in place.
    void onDisable() override;

    // Shows only prizes[index] and titleNames[index] (none when index is past the lists).
    void setActivePrize(int index);
    // "current/max".
    void SetTextProgress(int current, int max);
    // Sets the goal width to percent of the full width (all of it when done); play grows the bar
    // towards it frame by frame, otherwise the bar jumps there.
    void SetPercent(float percent, bool play, bool done);
    // Hides the bar; the prize jumps to (0, 0.5, 0) growing to 1.2 over 0.6 s.
    void playGoalReached();
    // Does nothing (called by name 0.6 s after a goal is reached).
    void SetSunRaysActive() {}
    // The title `title` (of `goal` passes) is the one now being earned: once the celebration of
    // the goal just reached is over, or at once if the panel goes before, the panel shows it as
    // stored, its prize back in place, an empty bar and "0/goal". Without a next title (the last
    // was completed) the panel comes back full instead.
    void showNextTitleAfterGoal(int title, int goal);
    // Ends the celebration: the prize returns to its place and the bar shows the stored progress.
    void settleAfterGoal();
    // True while a completed title is being celebrated: the bar filling to its end, then the prize
    // shown off. Other popups wait for it to end.
    [[nodiscard]] bool celebrating() const;

    static void reflect(engine::Reflect<ProgressBar>& r);

private:
    [[nodiscard]] float maskWidth() const;
    void putPrizeAtRest();
    void setMaskWidth(float width);

    int nextTitle_ = -1; // the title shown once the celebration ends; -1: none after it
    int nextGoal_ = 0;
};

} // namespace game
