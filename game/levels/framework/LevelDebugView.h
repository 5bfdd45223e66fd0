#pragma once
// What the level framework adds to the engine's debug view: every active TouchDrag's play rectangle
// (labelled with the dragged object's name) and the lines and points each running level declares
// (ScenarioMain::declareDebugMarks).

namespace engine {
class DebugShapes;
class Scene;
} // namespace engine

namespace game {

// A source for engine::DebugDraw::addSource.
void addLevelDebugShapes(const engine::Scene& scene, engine::DebugShapes& shapes);

} // namespace game
