#pragma once
// ShowcasePanel: the control panel of the engine's showcase scene (scenes/showcase.json). Its
// buttons bind to the operations below; each does something a person sees or hears at once, shows
// what it did on the panel's status line and writes it as one "SHOWCASE: ..." log line, so that
// scripted runs and the window test can tell a tap reached it.
//
//   showcaseBurst        plays the particle burst
//   showcaseToggleCat    switches Tibble between its idle loop and the happy loop, and says so on
//                        the button's label
//   showcaseSound NAME   plays a clip of the sound kit once ("click", "win", ...)
//   showcaseAdvance      slides the masked progress bar one step on (after the last step it
//                        empties again), with a tween

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class AudioSource;
class GridLayout;
class ParticleSystem;
class RectTransform;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace showcase {

class ShowcasePanel : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::SkeletonAnimation> cat;
    engine::Ref<engine::Text> catLabel;        // optional: shows which loop Tibble plays
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::RectTransform> barFill;  // fills its mask when at anchored x 0
    engine::Ref<engine::Text> barLabel;        // optional: "Progress 50%"
    engine::Ref<engine::Text> status;          // optional: what the last tap did
    // The button grid, arranged once at start: the layout pass runs when a frame is drawn, and
    // headless runs draw only on demand, so a script looking for a button before then would find
    // it where it was authored rather than in its cell.
    engine::Ref<engine::GridLayout> buttons;
    std::string idleAnimation = "idle0";
    std::string happyAnimation = "happy";
    int barSteps = 4;       // taps from empty to full
    int barStep = 1;        // where the bar starts
    float barSeconds = 0.45f;

    void start() override;

    void showcaseBurst();
    void showcaseToggleCat();
    void showcaseSound(const std::string& clip);
    void showcaseAdvance();

    static void reflect(engine::Reflect<ShowcasePanel>& r);

private:
    // The fill's anchored x for a step: one fill width to the left is empty, 0 is full.
    [[nodiscard]] float barX(int step) const;
    void showBarLabel();
    // Logs what a tap did and shows it on the status line.
    void report(const std::string& what);

    bool happy_ = false;
};

}  // namespace showcase
