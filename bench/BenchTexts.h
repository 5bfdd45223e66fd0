#pragma once
// The text load shared by the drawing benchmarks: 50 interface texts, five columns of ten on an
// overlay canvas, in mixed sizes, weights and effects.

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <span>
#include <string>
#include <vector>

namespace bench {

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
