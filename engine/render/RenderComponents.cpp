/*
 * Adds the render module's component types to a registry under string names, Renderer first, since
 * ParticleSystem::reflect names it as its base.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Renderer>("Renderer");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<ShapeRenderer>("ShapeRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
