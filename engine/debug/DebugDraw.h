#pragma once
// DebugDraw: the view of what the touch sees, drawn over everything else of a frame (the world, the
// interface, the system overlays). Off by default; F1 in the window and `--debug-draw` switch it on.
// While on, each frame it draws
//   - every collider taking part in the physics world, outlined where its shape is: plain colliders
//     in kColliderColor, triggers in kTriggerColor, with the owning object's name at the middle of
//     the part of the collider's bounds in view (for a collider wholly in view, where `tap-name`
//     touches);
//   - every interface element that takes touches (a raycast target), as a kInterfaceColor rectangle;
//   - what the sources add (addSource): the game's drag bounds, the lines and points a level's rules
//     test, in world units.
// While off it draws nothing and costs nothing. The engine owns one (Engine::debugDraw()) and puts it
// on the scene as scene.system<DebugDraw>().

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class FontLibrary;
class Scene;
class SceneRenderer;

// What a source adds to one frame of the view; everything in world units.
class DebugShapes {
public:
    void rect(const Rect& world, Color color, std::string label = {});
    // A line across the whole view at a world height, or at a world x.
    void horizontalLine(float y, Color color, std::string label = {});
    void verticalLine(float x, Color color, std::string label = {});
    void point(Vec2 world, Color color, std::string label = {});

    struct Shape {
        enum class Kind { Rect, HorizontalLine, VerticalLine, Point };
        Kind kind = Kind::Rect;
        Rect rect; // a line keeps its coordinate in rect.min, a point in rect.min
        Color color;
        std::string label;
    };
    [[nodiscard]] const std::vector<Shape>& shapes() const { return shapes_; }
    void clear() { shapes_.clear(); }

private:
    std::vector<Shape> shapes_;
};

class DebugDraw final : public RenderLayer {
public:
    // Over the system overlays (the advert screen, the rating dialog).
    static constexpr int kLayerOrder = 1'000'000;
    static constexpr Color kColliderColor{0.1f, 1.0f, 0.25f, 1};   // green
    static constexpr Color kTriggerColor{1.0f, 0.25f, 0.9f, 1};    // magenta
    static constexpr Color kInterfaceColor{0.2f, 0.75f, 1.0f, 1};  // sky blue
    static constexpr Color kDragBoundsColor{1.0f, 0.85f, 0.1f, 1}; // yellow
    static constexpr Color kMarkColor{1.0f, 0.45f, 0.1f, 1};       // orange

    // Adds what a source knows about the scene to this frame's view (world units).
    using Source = std::function<void(const Scene& scene, DebugShapes& shapes)>;

    // `fonts` may be null: the view then draws without its labels.
    DebugDraw(SceneRenderer& renderer, FontLibrary* fonts);

    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void toggle() { enabled_ = !enabled_; }
    void addSource(Source source) { sources_.push_back(std::move(source)); }

    [[nodiscard]] int layerOrder() const override { return kLayerOrder; }
    void draw(DrawList& list, const RenderContext& context) override;

private:
    void drawColliders(DrawList& list, const RenderContext& context);
    void drawInterface(DrawList& list, const RenderContext& context);
    void drawSources(DrawList& list, const RenderContext& context);
    void label(DrawList& list, Vec2 pixel, const std::string& text, Color color);

    SceneRenderer& renderer_;
    FontLibrary* fonts_;
    bool enabled_ = false;
    std::vector<Source> sources_;
    DebugShapes shapes_;        // this frame's, kept between frames
    std::vector<Vec2> outline_; // scratch
    float labelPixels_ = 16;
};

} // namespace engine
