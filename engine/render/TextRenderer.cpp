/*
 * Draws a text component by resolving its string, laying it out through a cache and passing the
 * result to drawText(). The layout is in local units, so moving or turning the object does not lay
 * the text out again.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/Localisation.h"

namespace engine {

void TextRenderer::onEnable() { translation_.attach(scene().system<Localisation>()); }

void TextRenderer::onDisable() { translation_.detach(); }

void TextRenderer::onDestroy() { translation_.detach(); }

const std::string& TextRenderer::shownText() {
    // Attaches late when no service was found in onEnable(). The enabled check keeps a call on a
    // disabled component from undoing the detach in onDisable().
    if (!term.empty() && !translation_.service() && isActiveAndEnabled()) {
        translation_.attach(scene().system<Localisation>());
    }
    return translation_.shown(text, term);
}

const Font* TextRenderer::font() const {
    const auto* fonts = scene().system<FontLibrary>();
    return fonts ? fonts->font(fontStyle) : nullptr;
}

const TextLayout* TextRenderer::layout() {
    const Font* f = font();
    if (!f) return nullptr;
    return &layout_.get(*f, shownText(), layoutStyle(/*wrap=*/boxSize.x > 0), Rect::fromCenter({0, 0}, boxSize));
}

// Being const, this cannot refresh the layout, so a changed text or box shows here only after the
// next layout() call.
Rect TextRenderer::worldBounds() const {
    // The last layout's block; before the first one, the box itself.
    const Rect local = layout_.last() ? layout_.last()->bounds : Rect::fromCenter({0, 0}, boxSize);
    return transformedBounds(localToWorld(), local);
}

void TextRenderer::draw(DrawList& list, const RenderContext& context) {
    if (color.a <= 0) return;
    auto* fonts = scene().system<FontLibrary>();
    auto* renderer = scene().system<SceneRenderer>();
    const TextLayout* laidOut = layout();
    // A non-null layout implies that font() found a font, which makes the dereference below valid.
    if (!fonts || !renderer || !laidOut) return;
    drawText(list, context.worldToPixels * localToWorld(), *laidOut, *fonts->font(fontStyle),
             fonts->atlas(renderer->device()), color, drawnEffect());
}

void TextRenderer::reflect(Reflect<TextRenderer>& r) {
    r.base<Renderer>();
    reflectTextStyle(r);
    r.field("boxSize", &TextRenderer::boxSize);
}

}  // namespace engine
