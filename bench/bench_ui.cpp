// Interface: the level list screen (49 buttons with labels and marks in a masked grid, under a top
// bar) as the event system sees it: one raycast of the first touch, as every frame with a finger down
// makes; the layout pass alone; and the canvas layer's CPU side for the screen.

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"

#include "bench/BenchInterface.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// Adds a child with its own RectTransform and returns that component, so callers reach the new
// object through object() and chain further components onto it. Equal anchors pin the element to
// one point of its parent, leaving size as its full extent; anchors set apart stretch it with the
// parent.
RectTransform& element(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    SceneObject& o = parent.createChild(name);
    auto& rect = o.addComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = size;
    return rect;
}

// Member order matters: frame is built from device and atlas, and the references and events are
// then bound to what frame owns.
struct LevelList {
    SoftwareRenderDevice device{1920, 1080};
    Atlas atlas;
    bench::InterfaceFrame frame{device, atlas};
    Scene& scene = frame.scene;
    SceneRenderer& renderer = frame.renderer;
    CanvasLayer& layer = frame.layer;
    EventSystem events{scene};

    LevelList() {
        SceneObject& root = scene.createObject("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        // Anchored along the whole top edge, so the zero width adds nothing to the parent's width
        // and only the height of 140 is fixed.
        element(root, "topBar", {0, 1}, {1, 1}, {0, 140}).object().addComponent<UiImage>();
        RectTransform& list = element(root, "list", {0.5f, 0.5f}, {0.5f, 0.5f}, {1500, 800});
        list.object().addComponent<UiImage>();
        list.object().addComponent<Mask>();
        auto& grid = list.object().addComponent<GridLayout>();
        grid.cellSize = {140, 140};
        grid.spacing = {20, 20};
        // Nine columns need 9 * 140 + 8 * 20 = 1420 of the 1500 width. The 49 buttons fill six
        // rows, 6 * 140 + 5 * 20 = 940, which is taller than the 800 of the list, so the mask has
        // something to cut.
        grid.columns = 9;
        for (int i = 0; i < 49; ++i) {
            SceneObject& button = element(list.object(), "btn" + std::to_string(i), {0, 1}, {0, 1}, {140, 140}).object();
            button.addComponent<UiImage>().cornerRadius = 24;
            button.addComponent<Button>();
            // With its own image and its label, each button carries five graphics; 49 of them plus
            // the bar and the list background make 247.
            for (const char* mark : {"imgPassed", "imgWaiting", "imgLock"}) {
                element(button, mark, {1, 0}, {1, 0}, {40, 40}).object().addComponent<UiImage>();
            }
            element(button, "numberTxt", {0, 0}, {1, 1}, {0, 0}).object().addComponent<Text>().text = std::to_string(i + 1);
        }
        // One frame before any timing, so that first-use work such as caching glyphs stays out of
        // the results.
        renderer.render(scene);
    }
};

void BM_RaycastLevelList(benchmark::State& state) {
    LevelList screen;
    for (auto _ : state) benchmark::DoNotOptimize(screen.events.raycast({1200, 500}));
}
BENCHMARK(BM_RaycastLevelList)->Unit(benchmark::kMicrosecond);

void BM_LayoutLevelList(benchmark::State& state) {
    LevelList screen;
    // Nothing changes the tree between iterations, so this times a repeated pass over a settled
    // screen.
    for (auto _ : state) layoutCanvases(screen.scene);
}
BENCHMARK(BM_LayoutLevelList)->Unit(benchmark::kMicrosecond);

void BM_DrawLevelListCpuSide(benchmark::State& state) {
    LevelList screen;
    DrawList list;
    const RenderContext context = screen.renderer.context(screen.scene);
    for (auto _ : state) {
        // Without this the list would grow with each iteration, and the triangle counter below
        // would cover more than one frame.
        list.clear();
        list.setSolidPaint(screen.renderer.atlasTexture(), screen.atlas.whiteUv());
        screen.layer.draw(list, context);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    state.counters["graphics"] = screen.layer.lastGraphicCount();
    state.counters["triangles"] = list.triangleCount();
}
BENCHMARK(BM_DrawLevelListCpuSide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
