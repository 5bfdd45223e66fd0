#pragma once
// UiImage (registered as "Image"): fills its RectTransform's rectangle with a picture of the atlas,
// a vector picture of the atlas, or a plain or rounded rectangle, tinted by its colour (alpha
// included). preserveAspect fits a picture inside the rectangle without stretching it. fillAmount
// below 1 shows only part of the rectangle, from the left (fillFromRight: from the right), the way a
// progress bar fills; the picture is cut, not squeezed.

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class UiImage : public Graphic {
public:
    std::string picture;      // atlas picture or vector picture; empty: a plain rectangle
    float cornerRadius = 0;   // plain rectangles: round corners, in the element's units
    bool preserveAspect = false;
    float fillAmount = 1;     // 0..1
    bool fillFromRight = false;

    void drawGraphic(UiDrawContext& context, const Affine2& toPixels, const Rect& rect) override;

    static void reflect(Reflect<UiImage>& r);
};

}  // namespace engine
