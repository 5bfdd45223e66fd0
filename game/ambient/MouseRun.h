#pragma once
// MouseRun: a mouse that runs to and fro between two world x positions for ever, turning about at
// each end and carrying the sausage on its way back from the right, while its legs step through
// their frames every `interval` seconds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class MouseRun : public engine::Component {
public:
    // Fields, in declaration order.
    engine::Vec3 flip{-1, 1, 1};                     // not read
    float interval = 0.1f;                           // leg frame time
    float nextTime = 0;                              // leg timer
    bool playAnimation = true;                       // the legs move
    engine::Ref<engine::SceneObject> sauasage;       // carried by the mouse
    std::vector<engine::Ref<engine::SceneObject>> paw1, paw2, paw3, paw4;  // leg frames
    float leftX = 0, rightX = 0;                     // turning points (world x)
    float runTime = 1;                               // seconds of one run
    bool playOnStart = false;                        // start running on the first frame
    int currentIndex = 0;                            // leg frame shown
    int pawCount = 4;                                // highest leg frame index
    engine::Sequence mySequence;                     // the run in progress

    void start() override;
    void update() override;

    // Starts a run to rightX (true) or leftX (false), replacing the one in progress.
    void StartRunning(bool toRight);
    // The run ended: show or hide the sausage, turn about and run back.
    void pointReached(bool toRight);
    // Legs move (true) or freeze.
    void MausePauseAnimation(bool play);
    // Kills the run in progress; the mouse stays where it is.
    void MauseStopAnimation();
    // Mirrors the mouse horizontally (the argument is not read).
    void MauseFlipX(bool flipped);
    void ShowSausage(bool shown);
    // Steps every leg to its next frame.
    void RunAnimation();

    static void reflect(engine::Reflect<MouseRun>& r);
};

}  // namespace game
