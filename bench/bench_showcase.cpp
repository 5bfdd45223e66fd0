// A busy screen of the kind the showcase and the game draw: 500 sprites (emoji from the atlas,
// turned and scaled, over four sorting orders) under 50 interface texts (seven languages, some
// outlined or shadowed), as one 1920 x 1080 frame on the software device that headless screenshots
// use, and as a 1280 x 720 frame on an SDL window when a display is there (run under `xvfb-run -a`;
// skipped otherwise). Then the showcase scene itself: one whole engine frame (input, updates, the
// skeleton, particles, tweens, the interface, drawing) on the software device.

#include "app/showcase/ShowcaseComponents.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Atlas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include <SDL.h>
#include "bench/BenchInterface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

Atlas& atlas() {
    static Atlas loaded = [] {
        Atlas a;
        (void)a.load(std::string(TIBBLE_CONTENT_DIR) + "/art");
        return a;
    }();
    return loaded;
}

const char* const kTexts[] = {
    "Hello! How are you, Tibble?", "Привет! Как дела, Тиббл?", "¡Hola! ¿Qué tal, Tibble?", "Olá! Tudo bem, Tibble?",
    "Bonjour ! Ça va, Tibble ?",   "Hallo, Tibble! Grüß dich!", "Halo! Apa kabar, Tibble?", "Progress 50%",
    "Tibble: happy",               "Last tap: burst of 36 particles",
};

// The runtime's drawing around one scene (Engine's order: device, fonts, scene, renderer, layer).
struct BusyFrame : bench::InterfaceFrame {
    explicit BusyFrame(RenderDevice& device) : InterfaceFrame(device, atlas()) {
        addSprites();
        addTexts();
        renderer.render(scene);  // glyphs cached: the benchmarks measure steady frames
    }

    void addSprites() {
        const std::vector<std::string> names = atlas().pictureNames();
        Random::seed(500);
        for (int i = 0; i < 500; ++i) {
            SceneObject& o = scene.createObject("sprite");
            o.transform().setLocalPosition({Random::range(-9, 9), Random::range(-5, 5), Random::range(-1, 1)});
            o.transform().setLocalEulerAngles({0, 0, Random::range(0, 360)});
            const float s = Random::range(0.5f, 1.5f);
            o.transform().setLocalScale({s, s, 1});
            auto& sprite = o.addComponent<SpriteRenderer>();
            sprite.picture = names[static_cast<size_t>(Random::rangeInt(0, static_cast<int>(names.size())))];
            sprite.sortingOrder = i % 4;
            sprite.color = {1, 1, 1, Random::range(0.6f, 1)};
        }
    }

    // Five columns of ten on an overlay canvas.
    void addTexts() {
        bench::addFiftyTexts(scene, kTexts, 6.0f);
    }

};

void renderFrames(benchmark::State& state, RenderDevice& device) {
    BusyFrame frame(device);
    for (auto _ : state) frame.renderer.render(frame.scene);
    state.counters["drawCalls"] = frame.renderer.lastFrame().drawCommands;
    state.counters["triangles"] = frame.renderer.lastFrame().triangles;
}

void BM_SoftwareFrame500Sprites50Texts(benchmark::State& state) {
    SoftwareRenderDevice device(1920, 1080);
    renderFrames(state, device);
}
BENCHMARK(BM_SoftwareFrame500Sprites50Texts)->Unit(benchmark::kMillisecond);

void BM_SdlWindowFrame500Sprites50Texts(benchmark::State& state) {
    // Without a display SDL would fall back to an off-screen driver, which is no window.
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench_showcase", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    if (!window) {
        state.SkipWithError(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    {
        SdlRenderDevice device(window, false);
        SDL_RendererInfo info;
        if (!device.ok()) {
            state.SkipWithError("no SDL renderer");
        } else {
            renderFrames(state, device);
            if (SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0) state.SetLabel(info.name);
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlWindowFrame500Sprites50Texts)->Unit(benchmark::kMillisecond);

// The showcase scene as the binary runs it headless with every frame drawn.
void BM_ShowcaseSceneFrame(benchmark::State& state) {
    HeadlessPlatform platform(1920, 1080, 1.0f / 60.0f, /*drawFrames=*/true);
    Engine engine(platform, EngineConfig{TIBBLE_CONTENT_DIR, 1});
    showcase::registerShowcaseComponents();
    if (LoadResult scene = engine.resources().loadScene("scenes/showcase.json", engine.scene()); !scene.ok()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) engine.frame(platform.frameSeconds());
    for (auto _ : state) engine.frame(platform.frameSeconds());
    state.counters["drawCalls"] = engine.renderer().lastFrame().drawCommands;
    state.counters["triangles"] = engine.renderer().lastFrame().triangles;
    engine.scene().destroyAll();
}
BENCHMARK(BM_ShowcaseSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
