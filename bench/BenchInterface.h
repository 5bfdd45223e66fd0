#pragma once
// What the drawing benchmarks share: the runtime's drawing of one scene with an interface, and the
// text load of 50 interface texts (five columns of ten, mixed sizes, weights and effects).

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include <span>
#include <string>
#include <vector>

namespace bench {

// One scene drawn the way the runtime draws it, in the engine's order: the fonts (whose glyph cache
// lives on the device, so the device must outlive them), the scene with a camera at the origin, its
// renderer and the canvas layer. The scene's screen is the device's size.
struct InterfaceFrame {
    InterfaceFrame(engine::RenderDevice& device, engine::Atlas& atlas) : renderer(device, atlas), layer(scene, renderer, &fonts) {
        using namespace engine;
        static const bool registered = [] {
            registerRenderComponents(ComponentRegistry::global());
            registerUiComponents(ComponentRegistry::global());
            return true;
        }();
        (void)registered;
        (void)fonts.load(TIBBLE_CONTENT_DIR);
        scene.screen() = {device.width(), device.height()};
        scene.setSystem<FontLibrary>(&fonts);
        renderer.attach(scene);
        SceneObject& camera = scene.createObject("camera");
        camera.transform().setLocalPosition({0, 0, -10});
        camera.addComponent<Camera>();
    }

    engine::FontLibrary fonts;
    engine::Scene scene;
    engine::SceneRenderer renderer;
    engine::CanvasLayer layer;
};

// Adds the canvas and its 50 texts, taken in turn from `lines`; `sizeStep` spreads the font sizes
// from 24 upward.
inline std::vector<engine::Text*> addFiftyTexts(engine::Scene& scene, std::span<const char* const> lines,
                                                float sizeStep) {
    using namespace engine;
    std::vector<Text*> texts;
    SceneObject& root = scene.createObject("Canvas");
    root.addComponent<RectTransform>();
    root.addComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = root.createChild("text" + std::to_string(i));
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.sizeDelta = {380, 100};
        rect.setAnchoredPosition({200.0f + 384.0f * static_cast<float>(i % 5), -60.0f - 106.0f * static_cast<float>(i / 5)});
        auto& text = o.addComponent<Text>();
        text.text = lines[static_cast<size_t>(i) % lines.size()];
        text.fontSize = 24.0f + static_cast<float>(i % 4) * sizeStep;
        text.fontStyle = i % 3 == 0 ? FontStyle::Bold : FontStyle::Regular;
        text.effect = i % 7 == 0 ? TextEffect::Kind::Outline : i % 5 == 0 ? TextEffect::Kind::Shadow : TextEffect::Kind::None;
        texts.push_back(&text);
    }
    return texts;
}

}  // namespace bench
