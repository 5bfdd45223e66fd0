#pragma once
// Canvas: the root of a tree of interface elements, in one of two modes.
//
//   Overlay: drawn straight onto the screen. The canvas object is placed at the screen's centre in
//            screen pixels (bottom-left origin, y up) and scaled by the scale factor, so the world
//            space of its elements is screen pixels.
//   Camera:  a plane facing the main camera, filling its view, planeDistance in front of it. Its
//            elements have world positions (a key flying to the key counter flies to a world point).
//
// Both modes lay out the same way: the canvas rectangle is the screen measured in canvas units, and
// scaleFactor() screen pixels make one canvas unit. The scale factor is the largest at which the
// whole 1920 x 1080 reference rectangle fits on the screen (min of the two ratios), the rule the
// camera uses for the world's 19.2 x 10.8 region: on a screen wider than 16:9 the canvas is 1080
// units tall and wider than 1920; on a narrower one it is 1920 units wide and taller than 1080.
// Centre-anchored elements therefore keep their place over the world, and corner-anchored ones
// hug the screen's corners.
//
// Canvases are drawn after the world, by sortOrder and then hierarchy order; a canvas under another
// canvas is a plain element of the outer one (its mode and sortOrder are not used).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

#include <string_view>

namespace engine {

enum class CanvasMode { Overlay, Camera };

class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1920, 1080};

    CanvasMode mode = CanvasMode::Overlay;
    int sortOrder = 0;
    float planeDistance = 10; // camera mode: world units in front of the camera

    void awake() override { place(); }

    // Screen pixels per canvas unit.
    [[nodiscard]] float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    [[nodiscard]] Vec2 size() const;
    // True when no canvas is above this one.
    [[nodiscard]] bool isRoot() const;
    // Puts the canvas object where its mode says (the layout pass calls it every frame).
    void place();
    // Maps this canvas's world space to screen pixels (bottom-left origin, y up).
    [[nodiscard]] Affine2 worldToScreen() const;
    // The mode in effect: a camera canvas without a main camera is drawn as an overlay.
    [[nodiscard]] CanvasMode effectiveMode() const;

    static void reflect(Reflect<Canvas>& r);

private:
    mutable bool warnedNoCamera_ = false;
};

// Authored names of the modes: "overlay", "camera".
[[nodiscard]] bool parseCanvasMode(std::string_view name, CanvasMode& out);

} // namespace engine
