/*
 * Sizes and places a canvas in the world and maps its plane to the screen. One scale factor,
 * derived from the screen and a reference resolution, drives both the logical size and the
 * transform. The mode in effect, which falls back to overlay without a camera, decides whether the
 * canvas sits in front of the camera or directly in pixel coordinates, and whether mapping to the
 * screen needs the camera at all.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cctype>

namespace engine {

float Canvas::scaleFactor() const {
    const Screen& screen = scene().screen();
    const float byWidth = static_cast<float>(screen.width) / kReferenceResolution.x;
    const float byHeight = static_cast<float>(screen.height) / kReferenceResolution.y;
    // The smaller ratio keeps the whole reference area visible: for a 1000x500 reference on a
    // 2000x750 screen the ratios are 2 and 1.5, so the scale is 1.5 and the logical size about
    // 1333x500.
    const float scale = std::min(byWidth, byHeight);
    // A screen with a zero side would give 0, which size() divides by.
    return scale > 0 ? scale : 1.0f;
}

Vec2 Canvas::size() const {
    const Screen& screen = scene().screen();
    const float scale = scaleFactor();
    return {static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

bool Canvas::isRoot() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent()) {
        if (o->getComponent<Canvas>()) return false;
    }
    return true;
}

CanvasMode Canvas::effectiveMode() const {
    if (mode == CanvasMode::Overlay) return CanvasMode::Overlay;
    // Looked up on every call, so a camera that appears later takes effect without a reset.
    if (scene().mainCamera()) return CanvasMode::Camera;
    if (!warnedNoCamera_) {
        log("UI: camera canvas '", object().path(), "' has no camera to face; it is drawn as an overlay");
        warnedNoCamera_ = true;
    }
    return CanvasMode::Overlay;
}

void Canvas::place() {
    // A nested canvas keeps the transform it has.
    if (!isRoot()) return;
    Transform& t = transform();
    const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    auto uniform = [&parentScale](float s) {
        // Divides the parent's scale out so the world scale comes out as s: 2 under a parent
        // scaled 4 gives 0.5. A zero axis is left undivided.
        auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
        return Vec3{safe(s, parentScale.x), safe(s, parentScale.y), safe(s, parentScale.z)};
    };
    if (effectiveMode() == CanvasMode::Camera) {
        const Camera& camera = *scene().mainCamera();
        // The camera projects straight along +z, so the plane faces it without turning.
        t.setPosition(camera.transform().position() + Vec3{0, 0, planeDistance});
        t.setRotation(Quat::identity());
        // One canvas unit covers scaleFactor() pixels, converted here to world units.
        t.setLocalScale(uniform(camera.unitsPerPixel() * scaleFactor()));
    } else {
        const Screen& screen = scene().screen();
        t.setPosition({static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f, 0});
        t.setRotation(Quat::identity());
        t.setLocalScale(uniform(scaleFactor()));
    }
}

Affine2 Canvas::worldToScreen() const {
    if (effectiveMode() == CanvasMode::Overlay) return Affine2::identity();
    const Camera& camera = *scene().mainCamera();
    const float z = transform().position().z;
    // Projects the origin and a unit step along each axis at the canvas's depth; the differences
    // are the map's columns. If the origin lands at (400, 300) and the x step at (500, 300), x is
    // (100, 0).
    const Vec2 origin = camera.worldToScreen({0, 0, z}).xy();
    const Vec2 x = camera.worldToScreen({1, 0, z}).xy() - origin;
    const Vec2 y = camera.worldToScreen({0, 1, z}).xy() - origin;
    return Affine2{x, y, origin};
}

bool parseCanvasMode(std::string_view name, CanvasMode& out) {
    std::string lower(name);
    // tolower needs a value in unsigned char range, hence the parameter type.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "overlay") out = CanvasMode::Overlay;
    else if (lower == "camera") out = CanvasMode::Camera;
    else return false;
    return true;
}

void Canvas::reflect(Reflect<Canvas>& r) {
    r.field("mode", &Canvas::mode).field("sortOrder", &Canvas::sortOrder).field("planeDistance", &Canvas::planeDistance);
}

}  // namespace engine
