#include "engine/render/FontOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kFull = 255.0f;

// A pixel with ink beside a pixel that is not all ink: the nearest ink of any pixel outside is one of
// these (a step from a full pixel towards a pixel outside never moves away from it).
bool onEdge(const GlyphBitmap& glyph, int x, int y) {
    constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& side : kSides) {
        const int nx = x + side[0], ny = y + side[1];
        if (nx < 0 || ny < 0 || nx >= glyph.width || ny >= glyph.height) return true;
        if (glyph.coverage[static_cast<size_t>(ny * glyph.width + nx)] < 255) return true;
    }
    return false;
}

} // namespace

GlyphBitmap outlineGlyph(const GlyphBitmap& glyph, float thickness) {
    if (glyph.width <= 0 || glyph.height <= 0 || !(thickness > 0)) return glyph;
    // Ink reaches no further than thickness + 1 pixels (a pixel's edge lies at most half a pixel past
    // its centre, and the rim fades over the half pixel beyond the thickness).
    const int margin = static_cast<int>(std::ceil(thickness)) + 1;
    GlyphBitmap out;
    out.width = glyph.width + 2 * margin;
    out.height = glyph.height + 2 * margin;
    out.left = glyph.left - margin;
    out.top = glyph.top + margin;

    // Each output pixel's distance to the ink's edge. A pixel of coverage c has the edge about c - 0.5
    // pixels beyond its centre, so the distance through it is |p - q| - (c - 0.5): exact for straight
    // edges, and it keeps the glyph's soft rim at the outline's rim.
    const int span = 2 * margin + 1;
    std::vector<float> length(static_cast<size_t>(span * span)); // of each offset within the margin
    for (int dy = -margin; dy <= margin; ++dy) {
        for (int dx = -margin; dx <= margin; ++dx)
            length[static_cast<size_t>((dy + margin) * span + dx + margin)] =
                std::sqrt(static_cast<float>(dx * dx + dy * dy));
    }
    const float unreached = std::numeric_limits<float>::max();
    std::vector<float> distance(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), unreached);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const uint8_t c = glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
            if (c == 0) continue;
            const float inside = static_cast<float>(c) / kFull - 0.5f;
            const int ox = x + margin, oy = y + margin;
            if (!onEdge(glyph, x, y)) {
                distance[static_cast<size_t>(oy * out.width + ox)] = -inside;
                continue;
            }
            for (int dy = 0; dy < span; ++dy) {
                float* row = distance.data() + static_cast<std::ptrdiff_t>(y + dy) * out.width + x;
                const float* reach = length.data() + static_cast<std::ptrdiff_t>(dy) * span;
                for (int dx = 0; dx < span; ++dx)
                    row[dx] = std::min(row[dx], reach[dx] - inside);
            }
        }
    }
    out.coverage.resize(distance.size());
    std::transform(distance.begin(), distance.end(), out.coverage.begin(), [thickness](float d) {
        const float c = std::clamp(thickness + 0.5f - d, 0.0f, 1.0f);
        return static_cast<uint8_t>(std::lround(c * kFull));
    });
    return out;
}

} // namespace engine
