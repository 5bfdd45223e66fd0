#pragma once
// The small drawing interface every backend implements: upload RGBA textures, draw coloured
// textured triangles, clip to a rectangle. Coordinates are render-target pixels with the origin at
// the top left and y downward (the scene renderer converts from the engine's bottom-left screen
// space). Backends: SDL_Renderer on a window, SDL's software renderer into a surface (headless PNG).

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

using TextureId = uint32_t; // 0 means "no texture": triangles are drawn in their vertex colours

struct Vertex {
    Vec2 position; // pixels, origin top left
    Vec2 uv;       // texture coordinates in [0, 1]
    Color color;   // multiplied with the texture (straight alpha)
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0; // origin top left
};

// A texture whose pixels are written where the device keeps them (see createWritableTexture).
struct WritableTexture {
    TextureId id = 0;        // 0: the device lends no memory
    uint8_t* rgba = nullptr; // RGBA8, straight alpha, rows top to bottom
    int pitch = 0;           // bytes from one row to the next
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Creates a texture from width*height RGBA8 pixels (straight alpha, rows top to bottom).
    [[nodiscard]] virtual TextureId createTexture(int width, int height, const uint8_t* rgba) = 0;
    // Creates a texture from an image; a device whose platform holds pictures itself
    // (Image::platformImage) uploads those from there.
    [[nodiscard]] virtual TextureId createImageTexture(const Image& image) {
        return createTexture(image.width, image.height, image.rgba.data());
    }
    // Creates a texture and lends its own pixel memory, to be written from any thread until
    // finishTexture(id) and not drawn with before: a big picture is then decoded straight into the
    // texture, without a buffer to decode into and a copy out of it. {} where the device keeps no
    // pixels of its own to lend (a GPU's): use createTexture.
    [[nodiscard]] virtual WritableTexture createWritableTexture(int width, int height) {
        (void)width;
        (void)height;
        return {};
    }
    virtual void finishTexture(TextureId texture) { (void)texture; }
    // Replaces a rectangle of a texture's pixels.
    virtual void updateTexture(TextureId texture, const PixelRect& area, const uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId texture) = 0;

    // Size of the render target in pixels.
    [[nodiscard]] virtual int width() const = 0;
    [[nodiscard]] virtual int height() const = 0;

    // Names the texel that paints plain colour (opaque white, such as the atlas's white block):
    // triangles sampling only it are their vertex colours, which a backend may fill without sampling.
    virtual void setSolidPaint(TextureId texture, Vec2 uv) {
        (void)texture;
        (void)uv;
    }

    virtual void beginFrame(Color clearColor) = 0;
    // Draws indexed triangles (three indices per triangle) with one texture (0: untextured).
    virtual void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Limits drawing to a rectangle; nullopt draws everywhere again.
    virtual void setClipRect(std::optional<PixelRect> clip) = 0;
    virtual void endFrame() = 0;

    // Reads the last finished frame as RGBA8, rows top to bottom; false when the backend cannot.
    [[nodiscard]] virtual bool readPixels(std::vector<uint8_t>& rgba) = 0;
};

} // namespace engine
