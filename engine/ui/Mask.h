#pragma once
// Mask: clips everything below its object to its RectTransform's rectangle, in drawing and in
// raycasts alike (what is cut off cannot be touched). A turned mask clips to the upright box around
// its rectangle, since the render device clips to screen rectangles. The mask's own graphic (the
// frame of a scrolling list, say) is drawn unless showMaskGraphic is off.

#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
public:
    bool showMaskGraphic = true;

    static void reflect(Reflect<Mask>& r);
};

}  // namespace engine
