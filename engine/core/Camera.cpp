/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera,
 * and keeps the scene's list of awake cameras. Both conversions rest on unitsPerPixel(), one scale
 * for width and height.
 */
#include "engine/core/Camera.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Camera::awake() {
    scene().cameras_.push_back(this);
}

void Camera::onDestroy() {
    std::erase(scene().cameras_, this);
}

float Camera::unitsPerPixel() const {
    int h = scene().screen().height;
    // With size 5.4 and a height of 1080 this is 10.8 / 1080 = 0.01 units a pixel; a screen
    // without height gives 0.
    return h > 0 ? 2.0f * orthographicSize / static_cast<float>(h) : 0.0f;
}

Vec3 Camera::screenToWorld(Vec2 px, float depth) const {
    const Screen& s = scene().screen();
    Vec3 cam = transform().position();
    float upp = unitsPerPixel();
    return {cam.x + (px.x - s.width * 0.5f) * upp, cam.y + (px.y - s.height * 0.5f) * upp, cam.z + depth};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Screen& s = scene().screen();
    Vec3 cam = transform().position();
    float upp = unitsPerPixel();
    // The scale is a divisor below, so a screen without height has to leave here.
    if (upp == 0) return {0, 0, world.z - cam.z};
    return {(world.x - cam.x) / upp + s.width * 0.5f, (world.y - cam.y) / upp + s.height * 0.5f,
            world.z - cam.z};
}

Rect Camera::visibleWorldRect() const {
    const Screen& s = scene().screen();
    Vec3 cam = transform().position();
    float halfH = orthographicSize;
    float halfW = s.height > 0 ? halfH * static_cast<float>(s.width) / static_cast<float>(s.height) : halfH;
    return {{cam.x - halfW, cam.y - halfH}, {cam.x + halfW, cam.y + halfH}};
}

void Camera::reflect(Reflect<Camera>& r) {
    r.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

} // namespace engine
