#include "game/levels/framework/MoveToSide24.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void MoveToSide24::changePos(engine::Vec3 touchedPos) {
    if (useX) {
        moveBy({touchedPos.x - lastX, 0, 0});
    } else if (useY) {
        const float dy = touchedPos.y - lastY;
        moveBy({0, dy, 0});
        if (dy < 0) stretch(transform().position().y);
    }
}

// The constants fit the art of the stretched sprite: its scale grows as the object goes down from
// -1.3, and its centre moves so that it keeps reaching up to the same edge.
void MoveToSide24::stretch(float height) {
    engine::SceneObject* sprite = obj.get();
    if (!sprite) return;
    sprite->transform().setLocalScale({2, ((-1.3f - height) * -0.25f + 1) * 2, 1});
    const auto* renderer = sprite->getComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    const float h = renderer->worldBounds().size().y;
    const float d = 4.2f - h;
    engine::log("newSize = ", h);
    engine::log("delta = ", d);
    engine::Vec3 local = sprite->transform().localPosition();
    local.y = d * -0.5f - 1.3f;
    sprite->transform().setLocalPosition(local);
}

void MoveToSide24::reflect(engine::Reflect<MoveToSide24>& r) {
    r.base<MoveToSide>();
    r.field("obj", &MoveToSide24::obj);
}

}  // namespace game
