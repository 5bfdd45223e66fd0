/*
 * Shrinks a premultiplied picture to fit a cell, and turns premultiplied colours into straight
 * ones. The order matters: averaging premultiplied colours keeps transparent pixels from tinting
 * the edges, so fitInto must run before unpremultiply.
 */
#include "tools/atlas/ImageOps.h"

#include <algorithm>
#include <cmath>

namespace atlas {

GlyphImage fitInto(const GlyphImage& src, int cell) {
    double scale = std::min({1.0, double(cell) / src.width, double(cell) / src.height});
    if (scale >= 1.0) return src;
    GlyphImage out;
    out.width = std::max(1, static_cast<int>(std::lround(src.width * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(src.height * scale)));
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
    // Each output pixel covers sx by sy source pixels. A 136 x 128 source in a 128 cell becomes
    // 128 x 120, so sx is 1.0625 and output column 1 spans 1.0625 to 2.125: 0.9375 of source
    // column 1 and 0.125 of column 2.
    double sx = double(src.width) / out.width, sy = double(src.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        double y0 = y * sy, y1 = y0 + sy;
        for (int x = 0; x < out.width; ++x) {
            double x0 = x * sx, x1 = x0 + sx;
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            for (int py = static_cast<int>(y0); py < std::min(src.height, static_cast<int>(std::ceil(y1))); ++py) {
                double wy = std::min(y1, py + 1.0) - std::max(y0, double(py));
                for (int px = static_cast<int>(x0); px < std::min(src.width, static_cast<int>(std::ceil(x1))); ++px) {
                    double w = wy * (std::min(x1, px + 1.0) - std::max(x0, double(px)));
                    const uint8_t* p = &src.rgba[(static_cast<size_t>(py) * static_cast<size_t>(src.width) + static_cast<size_t>(px)) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
                    weight += w;
                }
            }
            uint8_t* d = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c) d[c] = static_cast<uint8_t>(std::lround(weight > 0 ? sum[c] / weight : 0));
        }
    }
    return out;
}

void unpremultiply(GlyphImage& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        int a = image.rgba[i + 3];
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives 16384 / 128 = 128. Alpha 0
        // would divide by zero, and the cap catches a colour greater than its alpha.
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (image.rgba[i + c] * 255 + a / 2) / a));
    }
}

}  // namespace atlas
