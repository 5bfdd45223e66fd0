#pragma once
// TextStyle: the authored look of a text, the same for a text in the world (TextRenderer) and an
// interface text (Text): what it shows (`text`, or the translation of `term`), its font, size and
// alignment, its line spacing and shrinking to fit, and its shadow or outline. Each of the two
// components derives from it, sets its own default size and registers these fields with
// reflectTextStyle, so that content names them alike.

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextDraw.h"
#include "engine/render/TextLayout.h"

#include <string>

namespace engine {

struct TextStyle {
    std::string text;
    std::string term;
    FontStyle fontStyle = FontStyle::Regular;
    float fontSize = 1;  // em size in the component's units (world units, or the element's)
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    float lineSpacing = 1;
    bool autoShrink = false;
    TextEffect::Kind effect = TextEffect::Kind::None;
    Color effectColor{0, 0, 0, 0.6f};
    float effectDistance = 0.06f;  // ems

    // The layout parameters at this size and alignment (wrapping and the shrink floor are the
    // component's own).
    [[nodiscard]] LayoutStyle layoutStyle(bool wrap, float minSize = 0) const {
        return {fontSize, horizontalAlignment, verticalAlignment, lineSpacing, wrap, autoShrink, minSize};
    }
    // The effect to draw the text with.
    [[nodiscard]] TextEffect drawnEffect() const { return {effect, effectColor, effectDistance}; }
};

// Registers the style's fields for a component class T that derives from TextStyle.
template <class T>
void reflectTextStyle(Reflect<T>& r) {
    static_assert(std::is_base_of_v<TextStyle, T>);
    r.template field<std::string>("text", &T::text)
        .template field<std::string>("term", &T::term)
        .template field<FontStyle>("fontStyle", &T::fontStyle)
        .template field<float>("fontSize", &T::fontSize)
        .template field<HorizontalAlignment>("horizontalAlignment", &T::horizontalAlignment)
        .template field<VerticalAlignment>("verticalAlignment", &T::verticalAlignment)
        .template field<float>("lineSpacing", &T::lineSpacing)
        .template field<bool>("autoShrink", &T::autoShrink)
        .template field<TextEffect::Kind>("effect", &T::effect)
        .template field<Color>("effectColor", &T::effectColor)
        .template field<float>("effectDistance", &T::effectDistance);
}

}  // namespace engine
