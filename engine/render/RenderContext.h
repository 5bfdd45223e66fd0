#pragma once
// What every renderable gets when it draws: the frame's maps to target pixels, the atlas and its
// texture. RenderLayer is the hook for things drawn over the world in their own order (the
// interface's canvases).

#include "engine/render/Affine2.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Atlas;
class DrawList;
class Scene;

struct RenderContext {
    const Scene* scene = nullptr;
    const Atlas* atlas = nullptr;
    TextureId atlasTexture = 0;
    bool hasCamera = false;
    Affine2 worldToPixels;   // world units to target pixels through the main camera
    Affine2 screenToPixels;  // screen points (origin bottom left, y up, Scene::screen size) to target pixels
    int width = 0, height = 0;  // target pixels
    float pixelsPerUnit = 0;    // target pixels per world unit
};

// Something drawn after the world, in layerOrder (lower first; equal orders in registration order).
// A layer unregisters itself from the SceneRenderer before it is destroyed.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    [[nodiscard]] virtual int layerOrder() const = 0;
    virtual void draw(DrawList& list, const RenderContext& context) = 0;
};

}  // namespace engine
