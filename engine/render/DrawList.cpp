#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

}  // namespace

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
    primitiveBase_ = 0;
    solidTexture_ = 0;
    solidUv_ = {0, 0};
}

void DrawList::setSolidPaint(TextureId texture, Vec2 whiteUv) {
    solidTexture_ = texture;
    solidUv_ = whiteUv;
}

DrawCommand& DrawList::openCommand(TextureId texture) {
    std::optional<PixelRect> clip = currentClip();
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        if (last.texture == texture && sameClip(last.clip, clip)) return last;
        if (last.indexCount == 0) {  // an empty command left by a clip change: reuse it
            last.texture = texture;
            last.clip = clip;
            return last;
        }
    }
    DrawCommand command;
    command.texture = texture;
    command.clip = clip;
    command.firstVertex = static_cast<int>(vertices_.size());
    command.firstIndex = static_cast<int>(indices_.size());
    commands_.push_back(command);
    return commands_.back();
}

void DrawList::beginPrimitive(TextureId texture) {
    DrawCommand& command = openCommand(texture);
    primitiveBase_ = command.vertexCount;
}

int DrawList::vertex(const Vertex& v) {
    assert(!commands_.empty() && "DrawList::vertex: call beginPrimitive first");
    vertices_.push_back(v);
    DrawCommand& command = commands_.back();
    return command.vertexCount++ - primitiveBase_;
}

void DrawList::triangle(int a, int b, int c) {
    indices_.push_back(primitiveBase_ + a);
    indices_.push_back(primitiveBase_ + b);
    indices_.push_back(primitiveBase_ + c);
    commands_.back().indexCount += 3;
}

void DrawList::addQuad(TextureId texture, const std::array<Vec2, 4>& corners, const UvRect& uv, Color color) {
    beginPrimitive(texture);
    vertex({corners[0], {uv.min.x, uv.min.y}, color});
    vertex({corners[1], {uv.max.x, uv.min.y}, color});
    vertex({corners[2], {uv.max.x, uv.max.y}, color});
    vertex({corners[3], {uv.min.x, uv.max.y}, color});
    triangle(0, 1, 2);
    triangle(0, 2, 3);
}

void DrawList::pushClip(const PixelRect& rect) {
    clipStack_.push_back(clipStack_.empty() ? rect : intersect(clipStack_.back(), rect));
}

void DrawList::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

std::optional<PixelRect> DrawList::currentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clipStack_.back();
}

void DrawList::flush(RenderDevice& device) const {
    std::optional<PixelRect> deviceClip;
    bool clipSet = false;
    for (const DrawCommand& command : commands_) {
        if (command.indexCount == 0) continue;
        if (command.clip && (command.clip->width <= 0 || command.clip->height <= 0)) continue;
        if (!clipSet || !sameClip(deviceClip, command.clip)) {
            device.setClipRect(command.clip);
            deviceClip = command.clip;
            clipSet = true;
        }
        device.drawTriangles(command.texture, vertices_.data() + command.firstVertex, command.vertexCount,
                             indices_.data() + command.firstIndex, command.indexCount);
    }
    if (clipSet && deviceClip) device.setClipRect(std::nullopt);
}

}  // namespace engine
