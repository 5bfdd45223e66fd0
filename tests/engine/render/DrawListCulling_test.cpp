// What cullHidden keeps: a draw list in, what reaches the device out. Each draw is a quad whose
// green channel carries its number, so the survivors can be read back in order.

#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "tests/engine/render/RecordingDevice.h"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

constexpr TextureId kSheet = 7;      // the atlas: solid paint and pictures
constexpr Vec2 kWhiteUv{0.5f, 0.5f}; // its solid texel
// The off-screen cases are placed around this target. A draw from x = 330 lies past the right edge
// at 320, while one over -30..10 by 170..210 still shares a 10 by 10 corner with it.
constexpr PixelRect kTarget{0, 0, 320, 180};

enum class Paint { Solid, Picture };

// The cases fill this by position, so the order of the fields matters: in "cover, 1, 0, mask" the
// 1 is the alpha, the 0 the turn and the mask the clip.
struct Draw {
    int id;
    Paint paint;
    Rect pixels; // before the turn
    float alpha = 1;
    float turnDegrees = 0;           // about the rectangle's centre
    std::optional<PixelRect> clip{}; // a mask around the draw
};

void add(DrawList& list, const Draw& d) {
    const Vec2 c = d.pixels.center();
    // Read from right to left: the centre moves to the origin, the turn happens there, and the
    // centre moves back. Without the two moves the draw would swing around the target's origin.
    const Affine2 turn =
        Affine2::translation(c) * Affine2::rotation(d.turnDegrees) * Affine2::translation(-c);
    const std::array<Vec2, 4> corners{
        turn.apply({d.pixels.min.x, d.pixels.min.y}), turn.apply({d.pixels.max.x, d.pixels.min.y}),
        turn.apply({d.pixels.max.x, d.pixels.max.y}), turn.apply({d.pixels.min.x, d.pixels.max.y})};
    // Both kinds use the same texture, so only the uv tells them apart. A solid draw has the white
    // texel at all four corners, matching what survivors passes to setSolidPaint; a picture spans
    // a quarter of the sheet each way.
    const UvRect uv = d.paint == Paint::Solid ? UvRect{kWhiteUv, kWhiteUv} : UvRect{{0, 0}, {0.25f, 0.25f}};
    if (d.clip) list.pushClip(*d.clip);
    list.addQuad(kSheet, corners, uv, Color{1, static_cast<float>(d.id) / 255.0f, 0, d.alpha});
    if (d.clip) list.popClip();
}

// Culling runs after all draws are added and before the flush, so the device receives only what is
// left. The ids come back in the order the device drew them.
std::vector<int> survivors(const std::vector<Draw>& draws) {
    DrawList list;
    list.setSolidPaint(kSheet, kWhiteUv);
    for (const Draw& d : draws)
        add(list, d);
    list.cullHidden(kTarget);
    test::RecordingDevice device;
    list.flush(device);
    std::vector<int> ids;
    // A quad arrives as six resolved vertices, so every sixth one starts a new quad. Id 5 is
    // stored as 5/255; times 255 plus 0.5 gives about 5.5, which the cast cuts to 5.
    for (const auto& draw : device.draws)
        for (size_t v = 0; v < draw.vertices.size(); v += 6)
            ids.push_back(static_cast<int>(draw.vertices[v].color.g * 255.0f + 0.5f));
    return ids;
}

TEST(DrawListCulling, DropsOnlyWhatCannotShow) {
    const Rect sprite{{50, 50}, {90, 90}};
    const Rect cover{{40, 40}, {140, 140}};
    // Spans 30..150 both ways and so encloses the whole cover at 40..140. The masked case
    // therefore shows that a clip alone disqualifies a cover, even one that cuts nothing off.
    const PixelRect mask{30, 30, 120, 120};
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        std::vector<int> kept;
    };
    // Draws are listed from bottom to top. The cover turned by 10 degrees would still contain the
    // sprite, yet it must not hide it. Turned by 45 degrees, a 40 pixel square reaches about 28.3
    // from its centre: centred at x = -25 it pokes in to 3.3 and stays, centred at -40 it ends at
    // -11.7 and goes.
    const Case cases[] = {
        {"a sprite under an opaque rectangle is dropped",
         {{1, Paint::Picture, sprite}, {2, Paint::Solid, cover}},
         {2}},
        {"a translucent cover keeps what is below",
         {{1, Paint::Picture, sprite}, {2, Paint::Solid, cover, 0.5f}},
         {1, 2}},
        {"a picture never hides, its texels may be clear",
         {{1, Paint::Solid, sprite}, {2, Paint::Picture, cover}},
         {1, 2}},
        {"a masked cover never hides",
         {{1, Paint::Picture, sprite}, {2, Paint::Solid, cover, 1, 0, mask}},
         {1, 2}},
        {"a turned cover never hides",
         {{1, Paint::Picture, sprite}, {2, Paint::Solid, cover, 1, 10}},
         {1, 2}},
        {"a sprite only partly covered stays",
         {{1, Paint::Picture, sprite}, {2, Paint::Solid, {{60, 40}, {140, 140}}}},
         {1, 2}},
        {"what is drawn over a cover stays", {{1, Paint::Solid, cover}, {2, Paint::Picture, sprite}}, {1, 2}},
        {"a cover hides through several layers, the rest keep their order",
         {{1, Paint::Picture, sprite},
          {2, Paint::Solid, {{0, 0}, {20, 20}}},
          {3, Paint::Picture, sprite},
          {4, Paint::Solid, cover},
          {5, Paint::Picture, sprite, 0.5f}},
         {2, 4, 5}},
        {"a draw right of the screen is dropped", {{1, Paint::Picture, {{330, 50}, {370, 90}}}}, {}},
        {"a draw above and left of the screen is dropped",
         {{1, Paint::Solid, {{-100, -100}, {-30, -30}}}},
         {}},
        {"a draw reaching into the screen stays", {{1, Paint::Picture, {{-30, 170}, {10, 210}}}}, {1}},
        {"a turned draw whose corner pokes onto the screen stays",
         {{1, Paint::Picture, {{-45, 70}, {-5, 110}}, 1, 45}},
         {1}},
        {"a turned draw wholly off the screen is dropped",
         {{1, Paint::Picture, {{-60, 70}, {-20, 110}}, 1, 45}},
         {}},
        {"a draw outside its mask is dropped",
         {{1, Paint::Picture, sprite, 1, 0, PixelRect{200, 100, 50, 50}}},
         {}},
    };
    // Each call of survivors builds its own list and device, so no case sees the draws of another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(survivors(c.draws), c.kept);
    }
}

} // namespace
} // namespace engine
