#pragma once
// TextRenderer: text in the world (a number on a safe, a label on a jar), drawn with the sprites in
// sorting order. The text is set in a box of boxSize world units centred on the object's position
// (a zero width never wraps, a zero height never limits), aligned inside it, at fontSize world units
// per em, under the object's rotation and scale. It shows `text`, or the translation of `term`
// through the scene's Localisation service, following language changes. A shadow or an outline in
// effectColor keeps it legible over pictures.

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextTerm.h"

#include <string>

namespace engine {

class TextRenderer : public Renderer, public TextStyle {
public:
    Vec2 boxSize{0, 0};  // world units

    TextRenderer() { fontSize = 0.5f; }  // world units per em

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // What is drawn: `text`, or the current translation of `term`.
    [[nodiscard]] const std::string& shownText();
    // The laid-out text in the object's local units (nullptr without fonts).
    [[nodiscard]] const TextLayout* layout();
    [[nodiscard]] Rect worldBounds() const override;
    void draw(DrawList& list, const RenderContext& context) override;

    static void reflect(Reflect<TextRenderer>& r);

private:
    [[nodiscard]] const Font* font() const;

    TextTerm translation_;
    CachedTextLayout layout_;
};

}  // namespace engine
