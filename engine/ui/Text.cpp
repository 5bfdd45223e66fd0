/*
 * Chooses between plain and translated text, lays it out and draws it. Everything that needs the
 * string goes through shownText(), which also attaches translation_ to the language service when
 * that has not happened yet. layout() and drawGraphic() share the cached layout_, while
 * preferredSize() measures afresh.
 */
#include "engine/ui/Text.h"

#include "engine/core/Scene.h"
#include "engine/services/Localisation.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A text without a term has nothing to translate: it listens for the language once it gets one
// (shownText), so that the many plain texts of a screen coming up subscribe to nothing.
void Text::onEnable() {
    if (!term.empty()) translation_.attach(localisation());
}

void Text::onDisable() {
    translation_.detach();
}

void Text::onDestroy() {
    translation_.detach();
}

Localisation* Text::localisation() const {
    return explicitLocalisation_ ? explicitLocalisation_ : scene().system<Localisation>();
}

void Text::setLocalisation(Localisation* service) {
    explicitLocalisation_ = service;
    // A disabled text only remembers the service; onEnable or shownText attaches it later.
    if (isActiveAndEnabled()) translation_.attach(localisation());
}

void Text::setText(std::string value) {
    text = std::move(value);
    // The term must go, or the text would still count as a translated one.
    term.clear();
}

void Text::setTerm(std::string value) {
    // Subscribing is left to the next shownText(), and `text` keeps its old value.
    term = std::move(value);
}

const std::string& Text::shownText() {
    // A service registered after the text woke is picked up on first use.
    if (!term.empty() && !translation_.service() && isActiveAndEnabled()) translation_.attach(localisation());
    return translation_.shown(text, term);
}

const Font* Text::font() const {
    const auto* fonts = scene().system<FontLibrary>();
    return fonts ? fonts->font(fontStyle) : nullptr;
}

const TextLayout* Text::layout() {
    const Font* f = font();
    const auto* rect = getComponent<RectTransform>();
    if (!f) return nullptr;
    // Without a RectTransform the text is laid out in an empty rectangle.
    return &layout_.get(*f, shownText(), layoutStyle(wrap, minFontSize), rect ? rect->rect() : Rect{});
}

Vec2 Text::preferredSize(float maxWidth) {
    const Font* f = font();
    return f ? measureText(*f, shownText(), fontSize, maxWidth) : Vec2{};
}

void Text::drawGraphic(UiDrawContext& context, const Affine2& toPixels, const Rect& rect) {
    if (!context.fonts || !context.glyphs || color.a <= 0) return;
    // Drawing takes its font from the context's library, where layout() and preferredSize() ask
    // the scene's.
    const Font* f = context.fonts->font(fontStyle);
    if (!f) return;
    const TextLayout& laidOut = layout_.get(*f, shownText(), layoutStyle(wrap, minFontSize), rect);
    drawText(context.list, toPixels, laidOut, *f, *context.glyphs, color, drawnEffect());
}

// Returns false for an unknown name and leaves `out` untouched.
bool parseTextEffect(std::string_view name, TextEffect::Kind& out) {
    if (name == "none")
        out = TextEffect::Kind::None;
    else if (name == "shadow")
        out = TextEffect::Kind::Shadow;
    else if (name == "outline")
        out = TextEffect::Kind::Outline;
    else
        return false;
    return true;
}

void Text::reflect(Reflect<Text>& r) {
    r.base<Graphic>();
    // TextStyle is the second base class, so its fields are added separately from Graphic's.
    reflectTextStyle(r);
    r.field("wrap", &Text::wrap).field("minFontSize", &Text::minFontSize);
    r.operation("setText", &Text::setText).operation("setTerm", &Text::setTerm);
}

} // namespace engine
