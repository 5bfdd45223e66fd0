#pragma once
// What the system overlays (the advert screen, the rating dialog) are made of: a painter that draws
// panels, circles, stars, atlas pictures and text in screen points (bottom-left origin, y up, the
// space touches come in), and a press tracker that turns the first touch into presses of the
// overlay's elements. Overlays lay themselves out from the screen size alone, so that drawing and
// hit testing use the same rectangles.

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextDraw.h"
#include "engine/render/TextLayout.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DrawList;

// Reference pixels to screen points: the largest scale at which 1920 x 1080 fits the screen, the
// rule the interface's canvases follow.
[[nodiscard]] float overlayUnit(Vec2 screenSize);

struct OverlayText {
    float size = 36; // em size in screen points
    Color color = Color::white();
    FontStyle style = FontStyle::Regular;
    HorizontalAlignment align = HorizontalAlignment::Center;
    bool wrap = false; // labels stay on one line (shrinking to fit); paragraphs wrap
    TextEffect effect;
};

// One text an overlay drew, as it was set: its box and layout in screen points.
struct OverlayLabel {
    std::string text;
    Rect box;
    OverlayText look;
    TextLayout layout;
};

// The texts an overlay drew in its last frame, kept so that a check can measure every label on the
// screen against its box. The storage is reused from frame to frame.
class OverlayLabels {
public:
    void clear() { count_ = 0; }
    // The next entry, to be filled in.
    OverlayLabel& add();
    [[nodiscard]] std::span<const OverlayLabel> all() const { return {labels_.data(), count_}; }

private:
    std::vector<OverlayLabel> labels_;
    size_t count_ = 0;
};

class OverlayPainter {
public:
    // Paints into `list` for one frame; `fonts` may be null (texts are then skipped). The texts it
    // draws are recorded in `labels`, emptied first.
    OverlayPainter(DrawList& list, const RenderContext& context, FontLibrary* fonts, RenderDevice& device,
                   OverlayLabels& labels);

    void rect(const Rect& area, Color fill);
    void roundRect(const Rect& area, float radius, Color fill, Color outline = Color::clear(),
                   float outlineWidth = 0);
    void circle(Vec2 centre, float radius, Color fill, Color outline = Color::clear(),
                float outlineWidth = 0);
    // A five-pointed star with its points `radius` from the centre.
    void star(Vec2 centre, float radius, Color fill, Color outline = Color::clear(), float outlineWidth = 0);
    // A filled simple polygon.
    void polygon(std::span<const Vec2> points, Color fill);
    // A line of some width between two points.
    void line(Vec2 from, Vec2 to, float width, Color color);
    // An atlas picture fitted inside `area` without stretching.
    void picture(std::string_view name, const Rect& area, Color tint = Color::white());
    // Text shrunk to fit inside `box` (and wrapped when the look says so), centred vertically.
    void text(std::string_view utf8, const Rect& box, const OverlayText& look);

private:
    DrawList& list_;
    const RenderContext& context_;
    FontLibrary* fonts_;
    FontAtlas* glyphs_;
    OverlayLabels& labels_;
};

// Follows the first touch over an overlay: an element is pressed when a touch begins on it and
// ends on it. Elements are small integer ids; hitTest gives the id under a point, or -1.
class OverlayPress {
public:
    using HitTest = std::function<int(Vec2 screenPoint)>;

    // This frame's first touch (or nullptr); the id of the element pressed, or -1.
    [[nodiscard]] int step(const Touch* touch, const HitTest& hitTest);
    // The element the held touch began on (-1: none), so that it can be drawn pressed.
    [[nodiscard]] int held() const { return held_; }
    // Forgets the touch (the overlay went away).
    void reset() {
        held_ = -1;
        finger_ = -1;
    }

private:
    int held_ = -1;
    int finger_ = -1;
};

} // namespace engine
