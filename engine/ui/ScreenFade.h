#pragma once
// ScreenFade: the short fade that joins one screen to the next. The game swaps its screens in one
// frame and calls play(): the cover (this object's image, over the whole screen) shows at once and
// clears within `seconds`, so the new screen comes up out of a soft flash instead of a hard cut.
// The cover never takes a touch (its image is no raycast target), so a fade never holds the player.
//
//   {"name": "fade", "active": false, "rect": {...full screen...},
//    "image": {"color": "#fff4e2", "raycastTarget": false}, "components": [{"type": "ScreenFade"}]}

#include "engine/core/Component.h"

namespace engine {

class ScreenFade : public Component {
public:
    float seconds = 0.25f; // from full cover to clear
    float startAlpha = 0.9f;

    // Starts the fade over (the cover shows at startAlpha and clears).
    void play();
    // How far the running fade is, 0 (just started) to 1 (clear); 1 when none runs.
    [[nodiscard]] float progress() const;

    void update() override;

    static void reflect(Reflect<ScreenFade>& r);

private:
    void setAlpha(float alpha);
    float elapsed_ = 0;
    bool running_ = false;
};

} // namespace engine
