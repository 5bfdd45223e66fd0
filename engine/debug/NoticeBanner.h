#pragma once
// NoticeBanner: one message shown over everything at the left of the frame (its top, or its bottom)
// until it is cleared,
// whether the debug view is on or not. The live reload shows a broken template's error in it.
// Register it with the scene renderer (addLayer) and remove it before it goes.

#include "engine/render/RenderContext.h"

#include <string>

namespace engine {

class FontLibrary;
class SceneRenderer;

class NoticeBanner final : public RenderLayer {
public:
    static constexpr int kLayerOrder = 1'000'001; // over the debug view

    static constexpr Color kErrorColor{1.0f, 0.45f, 0.4f, 1};

    enum class Edge { Top, Bottom };

    // `heightShare`: the text's height as a share of the frame's height.
    NoticeBanner(SceneRenderer& renderer, FontLibrary* fonts, Color color = kErrorColor,
                 float heightShare = 0.028f, Edge edge = Edge::Top)
        : renderer_(renderer), fonts_(fonts), color_(color), heightShare_(heightShare), edge_(edge) {}

    void show(std::string message) { message_ = std::move(message); }
    void clear() { message_.clear(); }
    [[nodiscard]] const std::string& message() const { return message_; }

    [[nodiscard]] int layerOrder() const override { return kLayerOrder; }
    void draw(DrawList& list, const RenderContext& context) override;

private:
    SceneRenderer& renderer_;
    FontLibrary* fonts_;
    Color color_;
    float heightShare_;
    Edge edge_;
    std::string message_;
};

} // namespace engine
