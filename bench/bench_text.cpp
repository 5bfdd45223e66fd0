// Text: a 1920 x 1080 frame of 50 interface texts (goal lines, counters, button labels in the seven
// languages, some outlined or shadowed) on the software device that headless screenshots use; the
// same frame when every text changes each frame (counters ticking, so each is laid out again); the
// frame's CPU side alone (layout checks and building the draw list); and laying out one wrapped
// paragraph, with and without shrinking to fit.

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/SoftwareRenderDevice.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include "bench/BenchInterface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

const Font& regularFont() {
    static const std::unique_ptr<Font> font = Font::loadFile(std::string(TIBBLE_CONTENT_DIR) + "/fonts/DejaVuSans.ttf");
    return *font;
}

const char* const kTexts[] = {
    "1. Help Tibble get the sausage.", "Open the safe!", "Which bag is heavier?", "Съешь же ещё этих мягких булок",
    "¿Qué bolsa pesa más?", "Öffne den Tresor!", "Ouvrez le coffre-fort !", "Qual bolsa é mais pesada?",
    "Tas mana yang lebih berat?", "Играть",
};

// The runtime's drawing around one scene: 50 texts on an overlay canvas, five columns of ten.
struct TextFrame {
    SoftwareRenderDevice device{1920, 1080};
    Atlas atlas;
    bench::InterfaceFrame frame{device, atlas};
    Scene& scene = frame.scene;
    SceneRenderer& renderer = frame.renderer;
    CanvasLayer& layer = frame.layer;
    std::vector<Text*> texts;

    TextFrame() {
        texts = bench::addFiftyTexts(scene, kTexts, 8.0f);
        renderer.render(scene);  // glyphs cached: the benchmarks measure steady frames
    }
};

void BM_Frame50Texts(benchmark::State& state) {
    TextFrame frame;
    for (auto _ : state) frame.renderer.render(frame.scene);
    state.counters["triangles"] = static_cast<double>(frame.renderer.lastFrame().triangles);
    state.counters["drawCalls"] = static_cast<double>(frame.renderer.lastFrame().drawCommands);
}
BENCHMARK(BM_Frame50Texts)->Unit(benchmark::kMillisecond);

// The same frame with the texts switched off: the clear and the present, for comparison.
void BM_FrameWithoutTexts(benchmark::State& state) {
    TextFrame frame;
    for (Text* text : frame.texts) text->setEnabled(false);
    for (auto _ : state) frame.renderer.render(frame.scene);
}
BENCHMARK(BM_FrameWithoutTexts)->Unit(benchmark::kMillisecond);

void BM_Frame50ChangingTexts(benchmark::State& state) {
    TextFrame frame;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (Text* text : frame.texts) text->setText(std::to_string(tick) + "/45 keys");
        frame.renderer.render(frame.scene);
    }
}
BENCHMARK(BM_Frame50ChangingTexts)->Unit(benchmark::kMillisecond);

void BM_Frame50TextsCpuSide(benchmark::State& state) {
    TextFrame frame;
    DrawList list;
    const RenderContext context = frame.renderer.context(frame.scene);
    for (auto _ : state) {
        list.clear();
        frame.layer.draw(list, context);
        benchmark::DoNotOptimize(list.triangleCount());
    }
    state.counters["quads"] = static_cast<double>(list.triangleCount() / 2);
}
BENCHMARK(BM_Frame50TextsCpuSide)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraph(benchmark::State& state) {
    const Font& font = regularFont();
    const std::string text =
        "Tibble the cat wants the sausage on the shelf, but the dog is watching every move he makes. "
        "Drag the box under the shelf, climb up, and grab it before the dog wakes up!";
    LayoutStyle style;
    style.size = 36;
    style.autoShrink = state.range(0) != 0;
    const Rect box{{0, 0}, {600, state.range(0) != 0 ? 150.0f : 0.0f}};
    TextLayout layout;
    for (auto _ : state) {
        layoutText(font, text, style, box, layout);
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    state.counters["lines"] = static_cast<double>(layout.lines.size());
}
BENCHMARK(BM_LayoutParagraph)->Arg(0)->Arg(1)->ArgName("autoShrink")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
