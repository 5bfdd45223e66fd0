#pragma once
// Graphic: the base of interface elements that draw (UiImage, Text) on their object's RectTransform.
// A graphic with raycastTarget set is what the event system finds under the pointer; the pointer
// events then go to the handlers on that object or the nearest object above it that has one, so a
// button's label does not hide the button.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Atlas;
class DrawList;
class FontLibrary;
class FontAtlas;

// What interface graphics draw with during a canvas pass.
struct UiDrawContext {
    DrawList& list;
    const Atlas* pictures = nullptr;   // the game's pictures by name
    TextureId picturesTexture = 0;     // the atlas uploaded to the device
    FontLibrary* fonts = nullptr;
    FontAtlas* glyphs = nullptr;       // the glyph cache on the device drawn to
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Adds the element's drawing. `toPixels` maps the element's space (its RectTransform's rectangle
    // is `rect`) to render-target pixels.
    virtual void drawGraphic(UiDrawContext& context, const Affine2& toPixels, const Rect& rect) = 0;

    static void reflect(Reflect<Graphic>& r);
};

}  // namespace engine
