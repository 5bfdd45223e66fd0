#pragma once
// RenderDevice on SDL_Renderer: a desktop window (hardware renderer with vsync when the system
// has one), or any SDL_Renderer a subclass makes (the headless software device). Straight alpha.

#include "engine/render/RenderDevice.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SoftwareGeometry;

class SdlRenderDevice : public RenderDevice {
public:
    // Creates a renderer for the caller's window (accelerated, vsync if asked, else SDL's fallback).
    SdlRenderDevice(SDL_Window* window, bool vsync);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // False when no renderer could be created (the reason is in the log).
    [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
    // Keeps a copy of every finished frame so that readPixels works on a window (costs a read-back).
    void setKeepFrameCopy(bool keep) { keepFrameCopy_ = keep; }

    [[nodiscard]] TextureId createTexture(int width, int height, const uint8_t* rgba) override;
    // Lends the texel memory of SDL's software renderer (a window without a graphics device, the
    // headless device); {} on an accelerated renderer.
    [[nodiscard]] WritableTexture createWritableTexture(int width, int height) override;
    void finishTexture(TextureId texture) override;
    void updateTexture(TextureId texture, const PixelRect& area, const uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    [[nodiscard]] int width() const override;
    [[nodiscard]] int height() const override;
    void setSolidPaint(TextureId texture, Vec2 uv) override;
    void beginFrame(Color clearColor) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setClipRect(std::optional<PixelRect> clip) override;
    void endFrame() override;
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba) override;

protected:
    // Takes ownership of a renderer made by a subclass.
    explicit SdlRenderDevice(SDL_Renderer* adopted);
    [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
    // Lets the software path paint straight into the surface the renderer draws into; textures made
    // after this are streaming ones, whose texels the software renderer lets us read.
    void paintStraightInto(SDL_Surface* surface);
    // Reads the current target (before present) into rgba.
    bool readTarget(std::vector<uint8_t>& rgba) const;
    // True while a texture lent by createWritableTexture is not finished (it cannot move then).
    [[nodiscard]] bool lendsTextures() const { return !lent_.empty(); }
    // Moves to another software renderer drawing into `surface` (RGBA32), textures and their pixels
    // included: they must all be streaming ones (made after paintStraightInto) and none lent.
    void moveTo(SDL_Renderer* renderer, SDL_Surface* surface);

private:
    SDL_Texture* texture(TextureId id) const;
    SDL_Texture* makeTexture(int width, int height, bool streaming);
    TextureId keep(SDL_Texture* texture);
    void adopt(SDL_Renderer* renderer);

    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;         // TextureId n lives at n - 1; null slots are free
    std::vector<unsigned char> sdlVertices_;     // SDL_Vertex buffer reused between draws
    std::unique_ptr<SoftwareGeometry> software_; // SDL's software renderer only (SoftwareGeometry.h)
    std::optional<PixelRect> clip_;              // the device clip, which the software path culls against
    std::vector<TextureId> lent_;                // made by createWritableTexture, not yet finished
    TextureId solidTexture_ = 0;
    Vec2 solidUv_;
    std::vector<uint8_t> frameCopy_;
    bool keepFrameCopy_ = false;
    bool readableTextures_ = false;
    bool hasFrameCopy_ = false;
};

} // namespace engine
