/*
 * SetPercent turns a percentage into a target mask width, and update widens the mask frame by
 * frame until it passes that target. A full bar hides itself, shows off the prize, and after a
 * delay settleAfterGoal brings the panel back, turned to the next title if one was given. The
 * playAnimation flag reads backwards: while it is true, update does nothing, and SetPercent clears
 * it to start growth. Call showNextTitleAfterGoal after SetPercent, which forgets any earlier next
 * title.
 */
#include "game/core/ProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shared/Screens.h"

#include <string>

namespace game {
namespace {

constexpr float kGrowthPerFrame = 3; // units per frame: the growth follows the frame rate
constexpr float kPrizeRestScale = 0.8f;
constexpr engine::Vec3 kPrizeJumpTarget{0, 0.5f, 0};
constexpr float kPrizeJumpSeconds = 0.6f;
// How long the prize stays up, shown off, before the panel turns to the next title.
constexpr float kPrizeShownSeconds = 1.0f;

} // namespace

void ProgressBar::awake() {
    // The authored mask width is taken as the full bar, so it must be measured before the mask is
    // emptied.
    barWidth = maskWidth();
    setMaskWidth(0);
    if (engine::SceneObject* p = prize.get()) prizeStartPos = placedWorldPosition(*p);
}

void ProgressBar::update() {
    if (playAnimation) return;
    const float width = maskWidth();
    // The mask stops on the first step past the target: for 150 of 300 it grows to 153, where
    // neither branch applies and it rests. A full target goes on to the second branch.
    if (width <= goalWidth) {
        setMaskWidth(width + kGrowthPerFrame);
    } else if (width >= barWidth) {
        // Set first so that later frames return early and the celebration starts once per full
        // bar.
        playAnimation = true;
        playGoalReached();
        goalWidth = 0;
        setMaskWidth(0);
        // 0.6 + 1.0 = 1.6 seconds: the jump, then the time the prize stays up.
        invoke(&ProgressBar::settleAfterGoal, kPrizeJumpSeconds + kPrizeShownSeconds);
    }
}

void ProgressBar::onDisable() {
    if (playAnimation) {
        // Gone while the prize was still being shown off: the panel comes back as stored.
        if (isInvoking(&ProgressBar::settleAfterGoal)) settleAfterGoal();
        return;
    }
    // Growth cut short of a partial target jumps to its end, so the bar is right when the panel
    // returns.
    if (goalWidth < barWidth) {
        setMaskWidth(goalWidth);
        return;
    }
    // A full bar whose celebration has not begun skips it and goes straight to the settled state.
    playAnimation = true;
    goalWidth = 0;
    settleAfterGoal();
}

void ProgressBar::showNextTitleAfterGoal(int title, int goal) {
    nextTitle_ = title;
    nextGoal_ = goal;
}

void ProgressBar::settleAfterGoal() {
    // onDisable can call this ahead of time; the cancel keeps the delayed call from settling the
    // panel a second time.
    cancelInvoke(&ProgressBar::settleAfterGoal);
    putPrizeAtRest();
    setShown(bar, true);
    if (nextTitle_ >= 0) {
        setActivePrize(nextTitle_);
        SetTextProgress(0, nextGoal_);
        setMaskWidth(0);
    } else {
        // No next title was given, so the bar stays full.
        setMaskWidth(barWidth);
    }
}

// True from the moment a full target is set until the panel settles. The barWidth test keeps a bar
// of zero width from counting, as 0 >= 0 would hold.
bool ProgressBar::celebrating() const {
    return (!playAnimation && barWidth > 0 && goalWidth >= barWidth) ||
           isInvoking(&ProgressBar::settleAfterGoal);
}

void ProgressBar::putPrizeAtRest() {
    engine::SceneObject* p = prize.get();
    if (!p) return;
    // Tweens are stopped first, or a running jump or scale would move the prize away from the
    // values set below.
    engine::TweenManager::of(*this).killTweensOf(p);
    p->transform().setPosition(prizeStartPos);
    p->transform().setLocalScale({kPrizeRestScale, kPrizeRestScale, 1});
}

float ProgressBar::maskWidth() const {
    const engine::RectTransform* mask = barMaskRT.get();
    return mask ? mask->size().x : 0;
}

void ProgressBar::setMaskWidth(float width) {
    if (engine::RectTransform* mask = barMaskRT.get()) mask->setWidth(width);
}

void ProgressBar::setActivePrize(int index) {
    // The two lists are checked separately, so they may differ in length. An index outside a list,
    // such as -1, hides all of its entries.
    for (auto* list : {&prizes, &titleNames}) {
        for (size_t i = 0; i < list->size(); ++i)
            if (static_cast<int>(i) != index) setShown((*list)[i], false);
        if (index >= 0 && static_cast<size_t>(index) < list->size())
            setShown((*list)[static_cast<size_t>(index)], true);
    }
}

void ProgressBar::SetTextProgress(int current, int max) {
    if (engine::Text* text = levelProgress.get())
        text->setText(std::to_string(current) + "/" + std::to_string(max));
}

void ProgressBar::SetPercent(float percent, bool play, bool done) {
    // A celebration may still be running; its delayed settle would overwrite the new text and
    // width. When the bar was merely at rest, these steps change nothing that matters.
    if (playAnimation) {
        cancelInvoke(&ProgressBar::settleAfterGoal);
        setShown(bar, true);
        putPrizeAtRest();
    }
    nextTitle_ = -1;
    // On a bar 300 wide, 1 of 4 is 25 percent and gives 75. Full is set directly from barWidth, so
    // rounding cannot leave the target just short of it and miss the celebration.
    goalWidth = (percent == 100 || done) ? barWidth : barWidth / 100 * percent;
    if (play)
        playAnimation = false;
    else
        setMaskWidth(goalWidth);
}

void ProgressBar::playGoalReached() {
    setShown(bar, false);
    engine::TweenManager& tweens = engine::TweenManager::of(*this);
    tweens.jump(prize, kPrizeJumpTarget, 1, 1, kPrizeJumpSeconds);
    tweens.scale(prize, 1.2f, kPrizeJumpSeconds);
    // The delay equals the jump's length, so the call comes as the prize lands.
    invoke("SetSunRaysActive", kPrizeJumpSeconds);
}

void ProgressBar::reflect(engine::Reflect<ProgressBar>& r) {
    r.field("barMaskRT", &ProgressBar::barMaskRT)
        .field("levelProgress", &ProgressBar::levelProgress)
        .field("bar", &ProgressBar::bar)
        .field("prize", &ProgressBar::prize)
        .field("sunrays", &ProgressBar::sunrays)
        .field("prizes", &ProgressBar::prizes)
        .field("titleNames", &ProgressBar::titleNames)
        .field("barWidth", &ProgressBar::barWidth)
        .field("goalWidth", &ProgressBar::goalWidth)
        .field("playAnimation", &ProgressBar::playAnimation)
        .field("prizeStartPos", &ProgressBar::prizeStartPos);
    r.operation("setActivePrize", &ProgressBar::setActivePrize)
        .operation("playGoalReached", &ProgressBar::playGoalReached)
        .operation("SetSunRaysActive", &ProgressBar::SetSunRaysActive);
}

} // namespace game
