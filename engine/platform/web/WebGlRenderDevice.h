#pragma once
// RenderDevice on WebGL (2 where the browser has it, else 1 with 32-bit indices): one shader for
// every draw list (a texture times the vertex colour; untextured triangles sample a white pixel),
// straight alpha, clipping with the scissor rectangle. The canvas is kept at its CSS size times the
// device's pixel ratio.

#include "engine/render/RenderDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebGlRenderDevice final : public RenderDevice {
public:
    // A device on the canvas named by `selector`; nullptr (with a log line) without WebGL.
    [[nodiscard]] static std::unique_ptr<WebGlRenderDevice> open(const std::string& selector);
    ~WebGlRenderDevice() override;
    WebGlRenderDevice(const WebGlRenderDevice&) = delete;
    WebGlRenderDevice& operator=(const WebGlRenderDevice&) = delete;

    // Sizes the drawing buffer to the canvas's size on screen (the page turned, the window changed).
    void fitCanvas();

    [[nodiscard]] TextureId createTexture(int width, int height, const uint8_t* rgba) override;
    // A picture the page decoded (WebImages.h) goes from the page's bitmap straight to the texture.
    [[nodiscard]] TextureId createImageTexture(const Image& image) override;
    void updateTexture(TextureId texture, const PixelRect& area, const uint8_t* rgba) override;
    void destroyTexture(TextureId texture) override;
    [[nodiscard]] int width() const override { return width_; }
    [[nodiscard]] int height() const override { return height_; }
    void beginFrame(Color clearColor) override;
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setClipRect(std::optional<PixelRect> clip) override;
    void endFrame() override;
    // Reads the frame being drawn (call before the browser shows it, within the same frame).
    [[nodiscard]] bool readPixels(std::vector<uint8_t>& rgba) override;

private:
    WebGlRenderDevice(std::string selector, int context);
    bool makeProgram();
    // Files a made texture under the next free TextureId.
    TextureId keep(unsigned texture);

    std::string selector_;
    int context_; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width_ = 1, height_ = 1;
    unsigned program_ = 0, buffer_ = 0, indexBuffer_ = 0, white_ = 0;
    int screenUniform_ = -1;
    std::vector<unsigned> textures_; // TextureId n lives at n - 1; 0 slots are free
    std::vector<float> packed_;      // position, uv, colour per vertex
    std::vector<uint32_t> indices_;
};

} // namespace engine
