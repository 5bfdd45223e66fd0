/*
 * Draws a scene's frame in a fixed order: the atlas texture first, then the world through the main
 * camera, then the layers. Everything gathers in one draw list, which is culled and then flushed
 * to the device between beginFrame and endFrame. prepareAtlas can start the atlas decoding early;
 * atlasTexture later completes that work or uploads the pixels itself, with atlasDecoding_ and
 * atlasUploaded_ recording the stage reached. The sort buffers are members, so their storage is
 * reused from frame to frame.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

Affine2 cameraView(Vec2 camera, float orthographicSize, Vec2 screen, Vec2 target) {
    if (screen.x <= 0 || screen.y <= 0) screen = target;
    // Half the screen height spans orthographicSize units: 600 points at size 5 give 60 points per
    // unit. On a 1200 pixel high target ky is 2, so one unit covers 120 pixels.
    float pointsPerUnit = orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 0;
    float kx = target.x / screen.x, ky = target.y / screen.y;
    // screen = (world - camera) * pointsPerUnit + screen / 2, then y flips for top-left pixels.
    return {{kx * pointsPerUnit, 0},
            {0, -ky * pointsPerUnit},
            {kx * (screen.x * 0.5f - camera.x * pointsPerUnit),
             ky * (screen.y * 0.5f + camera.y * pointsPerUnit)}};
}

SceneRenderer::SceneRenderer(RenderDevice& device, Atlas& atlas) : device_(device), atlas_(atlas) {}

void SceneRenderer::prepareAtlas() {
    if (atlasUploaded_ || atlasDecoding_) return;
    const WritableTexture texture = device_.createWritableTexture(atlas_.width(), atlas_.height());
    // Without a writable texture atlasDecoding_ stays false, which sends atlasTexture down its
    // takePixels path.
    if (texture.id == 0) {
        atlas_.decodeAhead();
        return;
    }
    atlasTexture_ = texture.id;
    atlasDecoding_ = true;
    atlas_.decodeAheadInto(texture.rgba, texture.pitch);
}

TextureId SceneRenderer::atlasTexture() {
    if (atlasUploaded_) return atlasTexture_;
    // Set before the outcome is known, so a failed upload is not tried again every frame.
    atlasUploaded_ = true;
    if (atlasDecoding_) {
        atlasDecoding_ = false;
        // The worker must be done writing before the device finishes the texture.
        atlas_.finishDecoding();
        device_.finishTexture(atlasTexture_);
    } else {
        const Image image = atlas_.takePixels(); // freed once uploaded
        atlasTexture_ = device_.createImageTexture(image);
    }
    if (atlasTexture_ == 0)
        log("RENDER: cannot upload the atlas: pictures draw untextured");
    else
        device_.setSolidPaint(atlasTexture_, atlas_.whiteUv());
    return atlasTexture_;
}

SceneRenderer::~SceneRenderer() {
    if (atlasDecoding_) atlas_.finishDecoding(); // the worker writes into the texture until then
    if (atlasTexture_) device_.destroyTexture(atlasTexture_);
}

void SceneRenderer::attach(Scene& scene) {
    scene.setSystem<SceneRenderer>(this);
    scene.setSystem<Atlas>(&atlas_);
}

void SceneRenderer::addLayer(RenderLayer& layer) {
    // Only the address is kept, so a layer has to be removed before it is destroyed.
    if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void SceneRenderer::removeLayer(RenderLayer& layer) {
    std::erase(layers_, &layer);
}

RenderContext SceneRenderer::context(const Scene& scene) const {
    RenderContext c;
    c.scene = &scene;
    c.atlas = &atlas_;
    // Still 0 if neither prepareAtlas nor atlasTexture has produced a texture.
    c.atlasTexture = atlasTexture_;
    c.width = device_.width();
    c.height = device_.height();
    Vec2 target{static_cast<float>(c.width), static_cast<float>(c.height)};
    Vec2 screen{static_cast<float>(scene.screen().width), static_cast<float>(scene.screen().height)};
    if (screen.x <= 0 || screen.y <= 0) screen = target;
    // Screen points have y up and pixels have y down, so point y = 0 lands on the target's bottom
    // edge.
    c.screenToPixels = {{target.x / screen.x, 0}, {0, -target.y / screen.y}, {0, target.y}};
    if (const Camera* camera = scene.mainCamera()) {
        c.hasCamera = true;
        c.worldToPixels =
            cameraView(camera->transform().position().xy(), camera->orthographicSize, screen, target);
        c.pixelsPerUnit = c.worldToPixels.axisX.x;
    }
    return c;
}

void SceneRenderer::collectRenderers(const Scene& scene, std::vector<Renderer*>& out) {
    std::vector<SortItem> items;
    collect(scene, items, out);
}

void SceneRenderer::collect(const Scene& scene, std::vector<SortItem>& items, std::vector<Renderer*>& out) {
    items.clear();
    for (Renderer* r : scene.componentsOf<Renderer>())
        if (r->isActiveAndEnabled() && r->visible)
            items.push_back({r, r->sortingOrder, r->transform().position().z});
    // Stable: equal keys keep hierarchy order. The camera looks along +z, so larger z is farther.
    std::stable_sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.z > b.z;
    });
    out.clear();
    for (const SortItem& item : items)
        out.push_back(item.renderer);
}

void SceneRenderer::render(Scene& scene) {
    (void)atlasTexture();
    // Built after the atlas upload, so that it carries the final texture id.
    RenderContext c = context(scene);
    list_.clear();
    list_.setSolidPaint(atlasTexture_, atlas_.whiteUv());
    // Resetting here leaves the renderer count at 0 when there is no camera; layers are still
    // drawn in that case.
    stats_ = {};
    const Camera* camera = scene.mainCamera();
    if (c.hasCamera) {
        collect(scene, items_, renderers_);
        for (Renderer* r : renderers_)
            r->draw(list_, c);
        stats_.renderers = static_cast<int>(renderers_.size());
    }
    // Sorting a copy keeps layers_ in registration order, which decides ties, and lets a layer
    // register another while drawing without disturbing the loop below.
    layerOrder_ = layers_;
    std::stable_sort(layerOrder_.begin(), layerOrder_.end(), [](const RenderLayer* a, const RenderLayer* b) {
        return a->layerOrder() < b->layerOrder();
    });
    for (RenderLayer* layer : layerOrder_)
        layer->draw(list_, c);
    stats_.layers = static_cast<int>(layerOrder_.size());

    list_.cullHidden({0, 0, c.width, c.height});
    device_.beginFrame(camera ? camera->backgroundColor : Color::black());
    list_.flush(device_);
    device_.endFrame();
    stats_.drawCommands = static_cast<int>(list_.commands().size());
    stats_.triangles = list_.triangleCount();
}

} // namespace engine
