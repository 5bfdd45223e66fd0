#pragma once
// CameraScale: fits the main camera to the screen's shape once, on its first frame, so that the
// game's 19.2 x 10.8 world region is always visible: screens at least as wide as 16:9 see 10.8 units
// of height, narrower screens 19.2 units of width. A later change of the screen's shape is not followed.

#include "engine/core/Component.h"

namespace game {

class CameraScale : public engine::Component {
public:
    float targetWidth = 19.8f;  // declared for authors; the fit uses the fixed 16:9 region
    float targetHeight = 10.8f;

    // Sets the main camera's orthographic size for the screen's aspect ratio.
    void start() override;

    // The orthographic size (half the visible height) for a screen of this width / height ratio.
    [[nodiscard]] static float orthographicSizeFor(float aspect);

    static void reflect(engine::Reflect<CameraScale>& r);
};

}  // namespace game
