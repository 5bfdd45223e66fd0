#pragma once
// Labels of the authoring views: one line of text on a dark plate, placed in target pixels.

#include "engine/core/Math.h"

#include <string_view>

namespace engine {

class DrawList;
class FontLibrary;
class RenderDevice;

enum class LabelAnchor { Center, TopLeft };

// Draws `text` `pixelSize` pixels high with its plate, anchored at `at` (target pixels). Returns the
// plate's rectangle in target pixels (y down); an empty one when the library has no font.
Rect drawLabel(DrawList& list, RenderDevice& device, FontLibrary& fonts, Vec2 at, std::string_view text,
               float pixelSize, Color color, LabelAnchor anchor = LabelAnchor::Center);

} // namespace engine
