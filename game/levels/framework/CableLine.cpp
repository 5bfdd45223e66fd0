/*
 * Recomputes the whole cable from the two ends at start and at each update, keeping nothing from
 * the frame before, so a changed sag or segment count shows at the next update.
 */
#include "game/levels/framework/CableLine.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

namespace game {

void CableLine::start() {
    follow();
}

void CableLine::update() {
    follow();
}

void CableLine::follow() {
    const engine::SceneObject* a = from.get();
    const engine::SceneObject* b = to.get();
    auto* line = getComponent<engine::ShapeRenderer>();
    if (!a || !b || !line) return;
    const engine::Vec3 p0 = a->transform().position();
    const engine::Vec3 p1 = b->transform().position();
    // At least one piece, so the division below is never by zero; 16 pieces need 17 points.
    const int pieces = std::max(segments, 1);
    line->points.resize(static_cast<size_t>(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        engine::Vec3 p = p0 + (p1 - p0) * t;
        // The factor 4t(1-t) is 0 at the ends and 1 at t = 0.5; a sag of 0.6 lowers the quarter
        // point by 0.45.
        p.y -= sag * 4.0f * t * (1.0f - t); // a parabola through both ends, lowest in the middle
        // Converted after sagging, so the cable hangs down in world space even when this object is
        // rotated.
        line->points[static_cast<size_t>(i)] = transform().inverseTransformPoint(p);
    }
}

void CableLine::reflect(engine::Reflect<CableLine>& r) {
    r.field("from", &CableLine::from)
        .field("to", &CableLine::to)
        .field("sag", &CableLine::sag)
        .field("segments", &CableLine::segments);
}

} // namespace game
