// Rendering: a frame of 500 sprites (emoji from the atlas, turned and scaled, over four sorting
// orders) on the software device that headless screenshots use, and on an SDL window when a display
// is there (run under `xvfb-run -a`); the same frame's CPU side alone (sorting and building the
// draw list); shape tessellation; loading the atlas; and building it with the atlas tool.

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/platform/sdl/SdlRenderDevice.h"
#include "engine/render/Atlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace engine;

const std::string kArt = std::string(TIBBLE_CONTENT_DIR) + "/art";

Atlas& atlas() {
    static Atlas a = [] {
        Atlas loaded;
        (void)loaded.load(kArt);
        return loaded;
    }();
    return a;
}

// 500 sprites spread over the 19.2 x 10.8 view, seeded so every run draws the same frame.
void fillScene(Scene& scene, int width, int height) {
    scene.screen() = {width, height};
    SceneObject& cam = scene.createObject("camera");
    cam.transform().setLocalPosition({0, 0, -10});
    cam.addComponent<Camera>();
    std::vector<std::string> names = atlas().pictureNames();
    Random::seed(500);
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = scene.createObject("sprite");
        o.transform().setLocalPosition({Random::range(-9, 9), Random::range(-5, 5), Random::range(-1, 1)});
        o.transform().setLocalEulerAngles({0, 0, Random::range(0, 360)});
        float s = Random::range(0.5f, 1.5f);
        o.transform().setLocalScale({s, s, 1});
        auto& sprite = o.addComponent<SpriteRenderer>();
        sprite.picture = names[static_cast<size_t>(Random::rangeInt(0, static_cast<int>(names.size())))];
        sprite.sortingOrder = i % 4;
        sprite.color = {1, 1, 1, Random::range(0.6f, 1)};
    }
}

void renderFrames(benchmark::State& state, RenderDevice& device) {
    Scene scene;
    fillScene(scene, device.width(), device.height());
    SceneRenderer renderer(device, atlas());
    renderer.attach(scene);
    for (auto _ : state) renderer.render(scene);
    state.counters["drawCalls"] = renderer.lastFrame().drawCommands;
    state.counters["triangles"] = renderer.lastFrame().triangles;
}

void BM_SoftwareFrame500Sprites(benchmark::State& state) {
    SoftwareRenderDevice device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    renderFrames(state, device);
}
BENCHMARK(BM_SoftwareFrame500Sprites)->Args({960, 540})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_SdlWindowFrame500Sprites(benchmark::State& state) {
    // Without a display SDL would fall back to a driver that draws nowhere: that is no window.
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench_render", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    if (!window) {
        state.SkipWithError(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    {
        SdlRenderDevice device(window, false);
        if (device.ok())
            renderFrames(state, device);
        else
            state.SkipWithError("no SDL renderer");
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlWindowFrame500Sprites)->Unit(benchmark::kMillisecond);

// The CPU side of the same frame: collecting, sorting and building the draw list, no device work.
void BM_DrawList500Sprites(benchmark::State& state) {
    Scene scene;
    fillScene(scene, 1920, 1080);
    SoftwareRenderDevice device(1920, 1080);
    SceneRenderer renderer(device, atlas());
    renderer.attach(scene);
    RenderContext context = renderer.context(scene);
    std::vector<Renderer*> order;
    DrawList list;
    for (auto _ : state) {
        list.clear();
        SceneRenderer::collectRenderers(scene, order);
        for (Renderer* r : order) r->draw(list, context);
        benchmark::DoNotOptimize(list.triangleCount());
    }
}
BENCHMARK(BM_DrawList500Sprites)->Unit(benchmark::kMicrosecond);

// 100 outlined shapes of each kind at about 100 pixels, tessellated with soft edges.
void BM_Shapes(benchmark::State& state) {
    DrawList list;
    ShapeStyle style;
    style.outlineWidth = 3;
    const Vec2 comb[] = {{0, 0},   {70, 0},  {70, 40}, {60, 40}, {60, 10}, {40, 10},
                         {40, 40}, {30, 40}, {30, 10}, {10, 10}, {10, 40}, {0, 40}};
    for (auto _ : state) {
        list.clear();
        for (int i = 0; i < 100; ++i) {
            Affine2 at = Affine2::translation({static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 100});
            drawRoundRect(list, at, {{0, 0}, {90, 60}}, 12, style);
            drawEllipse(list, at, {50, 50}, {45, 30}, style);
            drawPolygon(list, at, comb, style);
        }
        benchmark::DoNotOptimize(list.triangleCount());
    }
    state.counters["triangles"] = list.triangleCount();
}
BENCHMARK(BM_Shapes)->Unit(benchmark::kMicrosecond);

// Loading the atlas as the game does (its description and its pixel pack), beside decoding the PNG
// of the same pixels.
void BM_AtlasLoad(benchmark::State& state) {
    for (auto _ : state) {
        Atlas a;
        benchmark::DoNotOptimize(a.load(kArt));
        benchmark::DoNotOptimize(a.takePixels());
    }
}
BENCHMARK(BM_AtlasLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AtlasPngDecode(benchmark::State& state) {
    for (auto _ : state) {
        Image image;
        benchmark::DoNotOptimize(loadImage(kArt + "/atlas.png", image));
    }
}
BENCHMARK(BM_AtlasPngDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The build step: the atlas tool rendering every listed emoji and packing the atlas.
void BM_AtlasBuild(benchmark::State& state) {
    std::filesystem::path build = std::filesystem::path(TIBBLE_CONTENT_DIR).parent_path();
    std::string tool = (build / "tools/atlas/tibble_atlas_tool").string();
    std::string out = (std::filesystem::temp_directory_path() / "tibble_bench_atlas").string();
    std::string list = std::string(TIBBLE_CONTENT_DIR) + "/art/pictures.json";
    std::string font = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    if (!std::filesystem::exists(tool)) {
        state.SkipWithError("atlas tool not built");
        return;
    }
    std::vector<std::string> args = {tool, "--font", font, "--pictures", list, "--out", out};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the atlas tool");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the atlas tool failed");
            break;
        }
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
