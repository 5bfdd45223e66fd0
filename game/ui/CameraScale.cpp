/*
 * Sets the main camera's orthographic size once from the screen's width and height, leaving it
 * alone when there is no camera or a dimension is not positive.
 */
#include "game/ui/CameraScale.h"

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"

namespace game {

namespace {
constexpr float kWideAspect = 16.0f / 9.0f;
constexpr float kHalfHeight = 5.4f;  // half of the region's 10.8 units
}  // namespace

float CameraScale::orthographicSizeFor(float aspect) {
    if (aspect >= kWideAspect) return kHalfHeight;
    // Grows the height as the screen narrows, to keep the width. At 4:3 the size is 1.778 / 1.333
    // * 5.4 = 7.2, so 14.4 units of height and 19.2 of width are visible.
    return kWideAspect / aspect * kHalfHeight;
}

void CameraScale::start() {
    engine::Camera* camera = scene().mainCamera();
    const engine::Screen& screen = scene().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    camera->orthographicSize =
        orthographicSizeFor(static_cast<float>(screen.width) / static_cast<float>(screen.height));
}

void CameraScale::reflect(engine::Reflect<CameraScale>& r) {
    r.field("targetWidth", &CameraScale::targetWidth).field("targetHeight", &CameraScale::targetHeight);
}

}  // namespace game
