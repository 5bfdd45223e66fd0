/*
 * Finds the scene's host through its system lookup, by interface type.
 */
#include "game/levels/framework/LevelHost.h"

#include "engine/core/Scene.h"

namespace game {

LevelHost* LevelHost::of(const engine::Scene& scene) { return scene.system<LevelHost>(); }

}  // namespace game
