#pragma once
// Text: interface text in its RectTransform's rectangle, laid out with the engine's text layout
// (alignment, wrapping, line spacing, shrinking to fit) in the element's own units, so it scales
// with the canvas and stays crisp: glyphs are rasterised at the size they cover on the screen.
//
// The shown text is either `text` as it stands, or the translation of `term` when a term is set:
// a termed text asks the localisation service (the scene's Localisation system, or the one given
// with setLocalisation) and translates again whenever the language changes. setText() shows a text
// as it stands and forgets the term; setTerm() switches to a term.

#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextTerm.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Localisation;

class Text : public Graphic, public TextStyle {
public:
    bool wrap = true;
    float minFontSize = 0;  // auto-shrink floor (0: a quarter of fontSize)

    Text() { fontSize = 36; }  // em size in the element's units

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void drawGraphic(UiDrawContext& context, const Affine2& toPixels, const Rect& rect) override;

    // Shows `value` as it stands (no translation).
    void setText(std::string value);
    // Shows the translation of `value`, following language changes.
    void setTerm(std::string value);
    // What is on screen: `text`, or the current translation of `term`.
    [[nodiscard]] const std::string& shownText();
    // Translates through `localisation` instead of the scene's service (nullptr: back to the scene's).
    void setLocalisation(Localisation* localisation);

    // The layout for the element's current rectangle (nullptr without fonts).
    [[nodiscard]] const TextLayout* layout();
    // The size the text needs at fontSize, wrapped to `maxWidth` (0: one line per paragraph).
    [[nodiscard]] Vec2 preferredSize(float maxWidth = 0);

    static void reflect(Reflect<Text>& r);

private:
    [[nodiscard]] const Font* font() const;
    [[nodiscard]] Localisation* localisation() const;

    Localisation* explicitLocalisation_ = nullptr;
    TextTerm translation_;

    CachedTextLayout layout_;
};

// Authored names of the effects: "none", "shadow", "outline".
[[nodiscard]] bool parseTextEffect(std::string_view name, TextEffect::Kind& out);

}  // namespace engine
