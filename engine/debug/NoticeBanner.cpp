#include "engine/debug/NoticeBanner.h"

#include "engine/debug/DebugText.h"
#include "engine/render/SceneRenderer.h"

#include <algorithm>

namespace engine {

void NoticeBanner::draw(DrawList& list, const RenderContext& context) {
    if (message_.empty() || !fonts_) return;
    // A long loader error is cut into lines that fit the frame.
    const float pixels = std::max(11.0f, heightShare_ * static_cast<float>(context.height));
    const size_t perLine = std::max<size_t>(20, static_cast<size_t>(context.width / (pixels * 0.62f)));
    const std::string_view text = message_;
    const size_t lines = (text.size() + perLine - 1) / perLine;
    // A plate is the text's line height and a fifth of its size above and below.
    const float plateHeight = pixels * 1.6f;
    Vec2 at{pixels * 0.5f, edge_ == Edge::Top ? pixels * 0.5f
                                              : static_cast<float>(context.height) - pixels * 0.5f -
                                                    plateHeight * static_cast<float>(lines)};
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.size(), start + perLine);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end; // whole letters
        const Rect plate = drawLabel(list, renderer_.device(), *fonts_, at, text.substr(start, end - start),
                                     pixels, color_, LabelAnchor::TopLeft);
        at.y = plate.max.y;
        start = end;
    }
}

} // namespace engine
