#include "engine/render/FontOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kFull = 255.0f;

// A pixel with ink whose neighbourhood is not all ink: the ink's edge runs through or beside it, so
// it is the nearest ink of some pixel outside.
bool onEdge(const GlyphBitmap& glyph, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= glyph.width || ny >= glyph.height) return true;
            if (glyph.coverage[static_cast<size_t>(ny * glyph.width + nx)] < 255) return true;
        }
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
            for (int dy = -margin; dy <= margin; ++dy) {
                float* row = distance.data() + static_cast<std::ptrdiff_t>(oy + dy) * out.width;
                for (int dx = -margin; dx <= margin; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) - inside;
                    row[ox + dx] = std::min(row[ox + dx], d);
                }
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
