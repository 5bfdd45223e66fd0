#pragma once
// Registration of the render module's components with their authored fields and operations.

namespace engine {

class ComponentRegistry;

// Registers Renderer (abstract base), SpriteRenderer, ShapeRenderer and ParticleSystem. Call it
// before registering classes derived from Renderer.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
