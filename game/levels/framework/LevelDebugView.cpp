/*
 * Walks the scene's objects and adds shapes for enabled components on active objects. A drag's
 * rectangle is built here from its four bounds, while a level is asked to add its own marks.
 * Nothing is kept between calls, so bounds changed at run time show at the next call.
 */
#include "game/levels/framework/LevelDebugView.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugDraw.h"
#include "game/levels/framework/ScenarioMain.h"
#include "game/levels/framework/TouchDrag.h"

namespace game {

void addLevelDebugShapes(const engine::Scene& scene, engine::DebugShapes& shapes) {
    scene.forEachObject([&](engine::SceneObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            // The casts also match derived classes, so a level or drag subclass is covered without
            // being named here.
            if (const auto* drag = dynamic_cast<const TouchDrag*>(component.get())) {
                // The rectangle bounds the dragged object's origin, not its picture.
                shapes.rect({{drag->leftX, drag->bottomY}, {drag->rightX, drag->topY}},
                            engine::DebugDraw::kDragBoundsColor, object.name + " drag");
            } else if (const auto* level = dynamic_cast<const ScenarioMain*>(component.get())) {
                level->declareDebugMarks(shapes);
            }
        }
    });
}

} // namespace game
