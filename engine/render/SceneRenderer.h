#pragma once
// SceneRenderer: draws one scene's frame to a RenderDevice. It collects the active, enabled, visible
// Renderers, sorts them by (sortingOrder ascending, z far to near, hierarchy order), draws them
// through the main camera, then draws the registered RenderLayers over the world in layerOrder.
// The runtime owns it and calls attach(scene) once, so that components reach it and the atlas
// through scene.system<SceneRenderer>() and scene.system<Atlas>().

#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

#include <span>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class Scene;

struct RenderStats {
    int renderers = 0;    // renderers drawn
    int layers = 0;       // layers drawn
    int drawCommands = 0; // device draw calls
    int triangles = 0;
};

class SceneRenderer {
public:
    // Uploads the atlas to the device; both must outlive the renderer.
    SceneRenderer(RenderDevice& device, Atlas& atlas);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Registers this renderer and its atlas as systems of the scene.
    void attach(Scene& scene);

    // Layers drawn over the world. Adding a layer twice has no effect; removing an unknown one neither.
    void addLayer(RenderLayer& layer);
    void removeLayer(RenderLayer& layer);

    // Draws one whole frame: clear to the camera's background, world, layers, present.
    void render(Scene& scene);

    // The frame's context for a scene (the maps renderers and layers draw with).
    [[nodiscard]] RenderContext context(const Scene& scene) const;
    // The renderers of the scene in drawing order (what render() draws).
    static void collectRenderers(const Scene& scene, std::vector<Renderer*>& out);

    [[nodiscard]] RenderDevice& device() const { return device_; }
    [[nodiscard]] Atlas& atlas() const { return atlas_; }
    // The atlas's texture, uploaded when it is first needed (the first frame drawn): a run that
    // never draws never decodes the atlas's pixels.
    [[nodiscard]] TextureId atlasTexture();
    // Starts decoding the atlas's pixels for the first drawn frame, on a worker: straight into the
    // texture where the device lends its memory (createWritableTexture), else into a buffer.
    void prepareAtlas();
    [[nodiscard]] const RenderStats& lastFrame() const { return stats_; }
    [[nodiscard]] const DrawList& drawList() const { return list_; }

private:
    struct SortItem {
        Renderer* renderer;
        int sortingOrder;
        float z;
    };
    static void collect(const Scene& scene, std::vector<SortItem>& items, std::vector<Renderer*>& out);

    RenderDevice& device_;
    Atlas& atlas_;
    TextureId atlasTexture_ = 0;
    bool atlasUploaded_ = false;
    bool atlasDecoding_ = false; // the atlas texture is made and a worker decodes into it
    DrawList list_;
    std::vector<SortItem> items_;
    std::vector<Renderer*> renderers_;
    std::vector<RenderLayer*> layers_;
    std::vector<RenderLayer*> layerOrder_;
    RenderStats stats_;
};

// The map from world units to target pixels for a camera looking at a screen of screenSize points
// drawn on a target of targetSize pixels.
[[nodiscard]] Affine2 cameraView(Vec2 cameraPosition, float orthographicSize, Vec2 screenSize,
                                 Vec2 targetSize);

} // namespace engine
