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

// The constants fit the art of the squeezed sprite: its height scale is 2 with the object at -1.3
// and shrinks as the object goes lower; its centre moves so that its foot stays at -3.4.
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
