#pragma once
// The orthographic camera. It looks along +z from its object's position (z = -10 by convention);
// orthographicSize is half the visible height in world units. Screen points are pixels with the
// origin at the bottom left and y upward.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.4f;
    Color backgroundColor{0.12f, 0.12f, 0.16f, 1};

    // A camera joins its scene's cameras when it wakes and leaves them when it is destroyed, so
    // that the scene finds its main camera without walking the tree.
    void awake() override;
    void onDestroy() override;

    // World point under a screen point, at the camera's depth plus `depth` (0: the camera plane).
    [[nodiscard]] Vec3 screenToWorld(Vec2 screenPixels, float depth = 0) const;
    // Screen point (pixels) of a world point; z of the result is the distance from the camera.
    [[nodiscard]] Vec3 worldToScreen(Vec3 world) const;
    // World units per screen pixel.
    [[nodiscard]] float unitsPerPixel() const;
    // The visible world rectangle.
    [[nodiscard]] Rect visibleWorldRect() const;

    static void reflect(Reflect<Camera>& r);
};

} // namespace engine
