/*
 * Each operation looks up its target, does nothing if it is absent, and otherwise acts and hands a
 * short text to report. The progress bar is driven by barStep, which barX turns into a position
 * and showBarLabel into a percentage. Both divide by barSteps, so start, which makes it at least
 * 1, has to run before the first advance.
 */
#include "app/showcase/ShowcasePanel.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace showcase {

using namespace engine;

void ShowcasePanel::start() {
    if (GridLayout* grid = buttons.get()) grid->arrange();
    // Both values are reflected fields, so they are brought into range before use. The order
    // matters, as barSteps is the clamp's upper bound: 0 steps with step 3 become 1 and 1.
    barSteps = std::max(barSteps, 1);
    barStep = std::clamp(barStep, 0, barSteps);
    if (RectTransform* fill = barFill.get()) {
        Vec2 at = fill->anchoredPosition();
        fill->setAnchoredPosition({barX(barStep), at.y});
    }
    showBarLabel();
    if (Text* label = catLabel.get()) label->setText("Tibble: idle");
}

void ShowcasePanel::showcaseBurst() {
    ParticleSystem* burst = particles.get();
    if (!burst) return;
    burst->play();
    report("burst of " + std::to_string(burst->count) + " particles");
}

void ShowcasePanel::showcaseToggleCat() {
    SkeletonAnimation* skeleton = cat.get();
    if (!skeleton) return;
    happy_ = !happy_;
    const std::string& name = happy_ ? happyAnimation : idleAnimation;
    if (!skeleton->state().setAnimation(0, name, true)) return;  // the state logs the unknown name
    if (Text* label = catLabel.get()) label->setText(happy_ ? "Tibble: happy" : "Tibble: idle");
    report("Tibble plays " + name);
}

void ShowcasePanel::showcaseSound(const std::string& clip) {
    AudioSource* source = sound.get();
    if (!source) return;
    source->playOneShot(ClipRef{clip});
    report("sound " + clip);
}

void ShowcasePanel::showcaseAdvance() {
    RectTransform* fill = barFill.get();
    if (!fill) return;
    // With 4 steps, 3 goes to 4 and 4 goes back to 0.
    barStep = barStep >= barSteps ? 0 : barStep + 1;
    TweenManager& tweens = TweenManager::of(*this);
    // A tap can arrive while the last slide is still running; left alive, that tween would write
    // the same x as the new one.
    tweens.killTweensOf(fill);
    tweens
        .tweenFloat(
            fill, [fill] { return fill->anchoredPosition().x; },
            [fill](float x) { fill->setAnchoredPosition({x, fill->anchoredPosition().y}); }, barX(barStep),
            barSeconds)
        .setEase(barStep == 0 ? Ease::InOutQuad : Ease::OutBack);
    // barStep already holds the new step, so the label shows the target while the bar is still
    // sliding.
    showBarLabel();
    report("bar at " + std::to_string(100 * barStep / barSteps) + "%");
}

float ShowcasePanel::barX(int step) const {
    const RectTransform* fill = barFill.get();
    if (!fill) return 0;
    const float width = fill->size().x;
    // With a width of 200 and 4 steps, step 1 gives -150 and step 4 gives 0.
    return -width * static_cast<float>(barSteps - step) / static_cast<float>(barSteps);
}

void ShowcasePanel::showBarLabel() {
    // Multiplying before the integer division keeps the percentage: step 1 of 3 gives 33, where
    // dividing first would give 0.
    if (Text* label = barLabel.get()) label->setText("Progress " + std::to_string(100 * barStep / barSteps) + "%");
}

void ShowcasePanel::report(const std::string& what) {
    // The log line is written even when the panel has no status text.
    log("SHOWCASE: ", what);
    if (Text* line = status.get()) line->setText("Last tap: " + what);
}

void ShowcasePanel::reflect(Reflect<ShowcasePanel>& r) {
    r.field("particles", &ShowcasePanel::particles)
        .field("cat", &ShowcasePanel::cat)
        .field("catLabel", &ShowcasePanel::catLabel)
        .field("sound", &ShowcasePanel::sound)
        .field("barFill", &ShowcasePanel::barFill)
        .field("barLabel", &ShowcasePanel::barLabel)
        .field("status", &ShowcasePanel::status)
        .field("buttons", &ShowcasePanel::buttons)
        .field("idleAnimation", &ShowcasePanel::idleAnimation)
        .field("happyAnimation", &ShowcasePanel::happyAnimation)
        .field("barSteps", &ShowcasePanel::barSteps)
        .field("barStep", &ShowcasePanel::barStep)
        .field("barSeconds", &ShowcasePanel::barSeconds);
    r.operation("showcaseBurst", &ShowcasePanel::showcaseBurst)
        .operation("showcaseToggleCat", &ShowcasePanel::showcaseToggleCat)
        .operation("showcaseSound", &ShowcasePanel::showcaseSound)
        .operation("showcaseAdvance", &ShowcasePanel::showcaseAdvance);
}

}  // namespace showcase
