#pragma once
// SpriteRenderer: one picture of the atlas (an emoji glyph or a vector picture) on its object,
// centred on the pivot, at `size` world units (by default the picture's own size: pixels / 100),
// under the object's rotation and scale. A negative scale or flipX/flipY mirrors it. Its colour,
// alpha included, multiplies the picture.

#include "engine/render/Renderer.h"

#include <string>

namespace engine {

struct AtlasPicture;
struct AtlasShape;

class SpriteRenderer : public Renderer {
public:
    std::string picture;          // atlas name; empty draws nothing
    Vec2 size{0, 0};              // world units before scale; (0, 0): the picture's own size
    Vec2 pivot{0.5f, 0.5f};       // the point on the object's position: (0, 0) bottom left, (1, 1) top right
    bool flipX = false;           // mirrors the picture, not its placement
    bool flipY = false;

    // The size drawn before the transform's scale, in world units.
    [[nodiscard]] Vec2 drawSize() const;
    // The picture's rectangle in the object's local units.
    [[nodiscard]] Rect localRect() const;
    [[nodiscard]] Rect worldBounds() const override;
    void draw(DrawList& list, const RenderContext& context) override;

    static void reflect(Reflect<SpriteRenderer>& r);
};

}  // namespace engine
