#pragma once
// The texture atlas of the game's pictures, built at build time by tools/atlas: emoji glyphs by
// name (atlas.pixels or atlas.png, with atlas.json), a white block that shapes are painted with, and vector
// pictures (named shapes) that are tessellated when drawn. The atlas is plain data: a renderer takes its
// pixels once to upload them to a device, and the atlas keeps no copy of them after that (a sheet
// of 24 MiB is otherwise held twice for nothing). An unknown picture name logs "RENDER: unknown picture NAME"
// once and reads as a placeholder, drawn as a magenta box, so a typo in content is visible and never fatal.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Shapes.h"

#include <cstdint>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtlasPicture {
    UvRect uv;
    Vec2 pixelSize{100, 100};
    bool placeholder = false; // the name is unknown: draw tinted with Atlas::kPlaceholderColor
};

// A vector picture: a shape with its own colours, drawn at `size` world units by default.
struct AtlasShape {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 size{1, 1};
    float cornerRadius = 0.1f;
    std::vector<Vec2> points;
    float lineWidth = 0.05f;
    bool closed = false;
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0;

    [[nodiscard]] ShapeGeometry geometry() const {
        return {kind, size, cornerRadius, points, lineWidth, closed};
    }
};

class Atlas {
public:
    static constexpr float kPixelsPerUnit = 100; // a picture's default world size is its pixels / 100
    static constexpr Color kPlaceholderColor{1, 0, 0.8f, 1};

    // An atlas holding only the white block: every picture is a placeholder until load() succeeds.
    Atlas();

    // Loads atlas.json from a folder (the content's art/); the pixels are read when they are taken,
    // from atlas.pixels (a pixel pack) when it is there, else from the platform's atlas.webp (the
    // browser's, see PlatformImages in Image.h), else atlas.png. On failure it logs
    // "RENDER: ..." and keeps what it had, so drawing goes on with placeholders.
    bool load(const std::string& folder);
    // Starts decoding the pixels on a worker thread, for a renderer that will soon take them.
    void decodeAhead();
    // Starts decoding the pixels on a worker thread straight into `rgba` (width() x height() pixels,
    // `pitch` bytes a row: a texture's own memory), which must stay until finishDecoding().
    void decodeAheadInto(uint8_t* rgba, int pitch);
    // Waits for decodeAheadInto; pixels that cannot be read are logged and written white, so that
    // shapes still paint.
    void finishDecoding();

    // The picture of this name, or the placeholder (logged once per name). "white" is the white block.
    [[nodiscard]] const AtlasPicture& picture(std::string_view name) const;
    // The vector picture of this name, or nullptr.
    [[nodiscard]] const AtlasShape* shape(std::string_view name) const;
    // True when the name is a glyph picture, a vector picture or "white".
    [[nodiscard]] bool contains(std::string_view name) const;
    // Every glyph picture name, sorted.
    [[nodiscard]] std::vector<std::string> pictureNames() const;

    // A texel inside the white block, for solid paint.
    [[nodiscard]] Vec2 whiteUv() const { return whiteUv_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // The pixels, for uploading, waiting for the decode if it is still running. The atlas lets go of
    // them: a later call (a second device) reads them from the file again. Pixels that cannot be
    // read any more are logged and come back white, so that shapes still paint.
    [[nodiscard]] Image takePixels();

private:
    bool parse(const std::string& jsonText, const std::string& where);

    int width_ = 0;
    int height_ = 0;
    std::string pixelsPath_; // empty: the built-in white block
    std::future<Image> decoding_;
    std::future<void> decodingInto_;
    std::map<std::string, AtlasPicture, std::less<>> pictures_;
    std::map<std::string, AtlasShape, std::less<>> shapes_;
    AtlasPicture white_;
    AtlasPicture placeholder_;
    Vec2 whiteUv_{0.5f, 0.5f};
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace engine
