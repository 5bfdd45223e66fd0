#pragma once
// CanvasLayer: the render layer that draws every canvas of a scene over the world, canvases by
// sort order, and within one the elements parents first (the last drawn is on top). Masks clip the
// elements below them. The runtime makes one, registers it with the scene renderer
// (sceneRenderer.addLayer(layer)) and gives it the fonts; it removes itself when destroyed.

#include "engine/render/RenderContext.h"

#include <vector>

namespace engine {

class Canvas;
class FontLibrary;
class Scene;
class SceneRenderer;

class CanvasLayer : public RenderLayer {
public:
    static constexpr int kLayerOrder = 100;

    // Draws the canvases of `scene`; `fonts` may be null (texts are then skipped).
    CanvasLayer(Scene& scene, SceneRenderer& renderer, FontLibrary* fonts);
    ~CanvasLayer() override;
    CanvasLayer(const CanvasLayer&) = delete;
    CanvasLayer& operator=(const CanvasLayer&) = delete;

    [[nodiscard]] int layerOrder() const override { return kLayerOrder; }
    void draw(DrawList& list, const RenderContext& context) override;

    // Interface elements drawn by the last frame (graphics, not objects).
    [[nodiscard]] int lastGraphicCount() const { return graphics_; }

private:
    Scene& scene_;
    SceneRenderer& renderer_;
    FontLibrary* fonts_;
    std::vector<Canvas*> canvases_;
    int graphics_ = 0;
};

}  // namespace engine
