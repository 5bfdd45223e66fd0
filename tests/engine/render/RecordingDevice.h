/*
 * Keeps each draw as plain triangles together with the clip in force at that moment, so a test can
 * inspect them after a flush. A clip stays in force until the next setClipRect. A new frame
 * empties the draws but leaves the clip and the count of clip changes as they are.
 */
#pragma once
// A RenderDevice that records what it is asked to draw, for tests of what reaches a device.

#include "engine/render/RenderDevice.h"

#include <stdexcept>
#include <vector>

namespace engine::test {

struct RecordedDraw {
    TextureId texture;
    std::optional<PixelRect> clip;
    std::vector<Vertex> vertices;  // one entry per index: the triangles, resolved
};

class RecordingDevice : public RenderDevice {
public:
    std::vector<RecordedDraw> draws;
    std::optional<PixelRect> clip;
    int clipChanges = 0;
    TextureId nextTexture = 1;
    int w = 320, h = 180;

    // Ids count up from 1, so 0 stays free to mean no texture.
    TextureId createTexture(int, int, const uint8_t*) override { return nextTexture++; }
    void updateTexture(TextureId, const PixelRect&, const uint8_t*) override {}
    void destroyTexture(TextureId) override {}
    int width() const override { return w; }
    int height() const override { return h; }
    void beginFrame(Color) override { draws.clear(); }
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override {
        RecordedDraw d{texture, clip, {}};
        for (int i = 0; i < indexCount; ++i) {
            // Checked before the vertex is read, so a wrong index fails the test instead of
            // reading outside the array.
            if (indices[i] < 0 || indices[i] >= vertexCount) throw std::out_of_range("index outside the vertices");
            d.vertices.push_back(vertices[indices[i]]);
        }
        draws.push_back(std::move(d));
    }
    void setClipRect(std::optional<PixelRect> c) override {
        clip = c;
        ++clipChanges;
    }
    void endFrame() override {}
    // Nothing is rasterised, so there are no pixels to give.
    bool readPixels(std::vector<uint8_t>&) override { return false; }
};

}  // namespace engine::test
