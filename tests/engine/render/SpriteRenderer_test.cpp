/*
 * Sprites are checked in two ways: by the numbers worldBounds and drawSize give, and by the pixels
 * of a rendered frame. A test makes a sprite with the fixture's box helper, changes its fields or
 * transform, and calls render again before it looks at pixels, because an earlier frame does not
 * show a later change. Flat fills are compared exactly, while blended or sampled colours get a
 * tolerance. Tests that set a picture run on PictureSprites and take their expected sizes from the
 * built atlas.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Log.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::kBlue;
using test::Rgba;

// Non-fatal checks, so one run reports every edge that is off. The margin absorbs rounding in the
// turned cases: 1.41421 stands for the square root of 2 and is about 0.000004 short.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-4f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-4f) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-4f) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-4f) << what;
}

class Sprites : public test::RenderScene {};
class PictureSprites : public test::PictureScene {};

TEST_F(Sprites, WorldBoundsFollowSizePivotScaleRotationAndFlip) {
    // Position, scale and euler are set on the sprite, which hangs under a parent that carries
    // parentScale. The pivot is a fraction of the size counted from the bottom-left corner: size
    // {2, 1} with pivot {0, 0} at {1, 1} covers {1, 1} to {3, 2}.
    struct Case {
        const char* what;
        Vec3 position, scale, euler, parentScale;
        Vec2 size, pivot;
        bool flipX;
        Rect bounds;
    };
    const Vec3 one = Vec3::one();
    // Two rows worked through: in "parent scale" the factor 2 moves the centre from x = 1 to x = 2
    // and grows the half width from 0.5 to 1, giving 1 to 3. In "eighth turn" a corner of the 2 by
    // 2 square points along each axis, and it lies the square root of 2 from the centre.
    const Case cases[] = {
        {"size around the position", {1, 2, 0}, one, {}, one, {2, 1}, {0.5f, 0.5f}, false, {{0, 1.5f}, {2, 2.5f}}},
        {"scale", {0, 0, 0}, {2, 3, 1}, {}, one, {2, 1}, {0.5f, 0.5f}, false, {{-2, -1.5f}, {2, 1.5f}}},
        {"quarter turn swaps the sides", {0, 0, 0}, one, {0, 0, 90}, one, {2, 1}, {0.5f, 0.5f}, false,
         {{-0.5f, -1}, {0.5f, 1}}},
        {"eighth turn", {0, 0, 0}, one, {0, 0, 45}, one, {2, 2}, {0.5f, 0.5f}, false,
         {{-1.41421f, -1.41421f}, {1.41421f, 1.41421f}}},
        {"negative scale mirrors about the position", {0, 0, 0}, {-1, 1, 1}, {}, one, {2, 1}, {0, 0}, false,
         {{-2, 0}, {0, 1}}},
        {"flipX keeps the placement", {0, 0, 0}, one, {}, one, {2, 1}, {0, 0}, true, {{0, 0}, {2, 1}}},
        {"bottom-left pivot", {1, 1, 0}, one, {}, one, {2, 1}, {0, 0}, false, {{1, 1}, {3, 2}}},
        {"parent scale", {1, 0, 0}, one, {}, {2, 2, 1}, {1, 1}, {0.5f, 0.5f}, false, {{1, -1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        // A fresh parent for each case, so no scale or rotation carries over from the row before.
        SceneObject& parent = scene.createObject("parent");
        parent.transform().setLocalScale(c.parentScale);
        auto& s = box("sprite", c.position, Color::white(), c.size, &parent);
        s.transform().setLocalScale(c.scale);
        s.transform().setLocalEulerAngles(c.euler);
        s.pivot = c.pivot;
        s.flipX = c.flipX;
        expectRect(s.worldBounds(), c.bounds, c.what);
        parent.destroy();
        // destroy() only asks for the removal. No frame runs in this loop to carry it out, so it
        // is flushed by hand before the next case.
        scene.flushDestroyed();
    }
}

TEST_F(Sprites, DrawsWhereItsBoundsSay) {
    // Unturned, the box would cover x -5 to -1 and y 0.5 to 1.5. After the quarter turn it covers
    // x -3.5 to -2.5 and y -1 to 3, so each probe below lies in just one of the two shapes.
    auto& s = box("turned", {-3, 1, 0}, {1, 0, 0, 1}, {4, 1});
    s.transform().setLocalEulerAngles({0, 0, 90});
    render();
    Rect b = s.worldBounds();
    EXPECT_EQ(atWorld({-3, 2.7f}), test::kRed) << "inside, along the turned long side";
    EXPECT_EQ(atWorld({-1.5f, 1}), kBlue) << "outside, where the unturned sprite would be";
    EXPECT_NEAR(b.max.y - b.min.y, 4, 1e-4f);
}

TEST_F(PictureSprites, DefaultSizeIsThePicturesPixelsOverAHundred) {
    // A size of {0, 0} means that none was authored, and drawSize then works it out from the
    // picture. At 100 pixels to the unit, a picture 128 pixels wide would be 1.28 units wide.
    auto& s = box("cat", {0, 0, 0}, Color::white(), {0, 0});
    s.picture = "cat_face";
    const AtlasPicture& p = test::builtAtlas().picture("cat_face");
    EXPECT_NEAR(s.drawSize().x, p.pixelSize.x / 100, 1e-5f);
    EXPECT_NEAR(s.drawSize().y, p.pixelSize.y / 100, 1e-5f);
    EXPECT_GT(p.pixelSize.x, 64) << "glyphs fill a cell of about 128 pixels";
    s.size = {3, 2};
    EXPECT_EQ(s.drawSize(), (Vec2{3, 2})) << "an authored size wins";
}

TEST_F(PictureSprites, FlipMirrorsThePictureBothWays) {
    // An arrow pointing right, drawn plain, with flipX and with a negative x scale.
    auto& s = box("arrow", {0, 0, 0}, Color::white(), {6, 6});
    s.picture = "arrow_right";
    render();
    // A copy, because pixels holds the latest frame and three frames are compared at the end.
    std::vector<uint8_t> plain = pixels;
    s.flipX = true;
    render();
    std::vector<uint8_t> flipped = pixels;
    // Flip is switched off again so that the negative scale is the one thing mirroring the third
    // frame.
    s.flipX = false;
    s.transform().setLocalScale({-1, 1, 1});
    render();
    std::vector<uint8_t> mirrored = pixels;

    // Reads one pixel from a row-by-row image of four bytes per pixel. The casts come before the
    // multiplication, so the index is computed in size_t.
    auto at = [](const std::vector<uint8_t>& image, int x, int y) {
        const uint8_t* p = &image[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Sampling differs by a texel at edges (the software renderer filters axis-aligned quads and
    // samples mirrored ones), so compare with a tolerance and count: a wrong flip differs almost
    // everywhere.
    int notMirrored = 0, disagreeing = 0, total = 0;
    // The window is 56 by 56, or 3136 pixels. One twentieth is 156 in whole numbers, so the checks
    // below pass with up to 155 differing pixels.
    for (int y = 26; y < 82; ++y)
        for (int x = 68; x < 124; ++x) {
            // Mirroring sends column x to kWidth - 1 - x, so column 0 pairs with the last column.
            // The row stays the same.
            notMirrored += !test::near(at(plain, x, y), at(flipped, kWidth - 1 - x, y), 40);
            disagreeing += !test::near(at(flipped, x, y), at(mirrored, x, y), 40);
            ++total;
        }
    EXPECT_LT(notMirrored, total / 20) << "the flipped picture is the mirror image of the plain one";
    EXPECT_LT(disagreeing, total / 20) << "flipX and a negative x scale draw the same";
    // Keeps the test honest: with a symmetric picture, a flip that did nothing would pass the
    // mirror check too.
    EXPECT_NE(plain, flipped) << "an arrow is not symmetric: flipping changes the frame";
}

TEST_F(PictureSprites, UnknownPictureLogsOnceAndDrawsAMagentaBox) {
    LogCapture captured;
    auto& s = box("typo", {0, 0, 0}, Color::white(), {0, 0});
    s.picture = "no_such_picture";
    render();
    // The second frame meets the same unknown name, which is what shows that the message is not
    // repeated.
    render();
    EXPECT_EQ(captured.count("RENDER: unknown picture no_such_picture"), 1);
    EXPECT_EQ(s.drawSize(), (Vec2{1, 1})) << "a placeholder is one unit square";
    Rgba centre = atWorld({0, 0});
    EXPECT_TRUE(test::near(centre, {255, 0, 204, 255}, 3)) << centre;
    // The placeholder reaches 0.5 from the centre, so 0.8 is already background.
    EXPECT_EQ(atWorld({0.8f, 0}), kBlue);
}

TEST_F(PictureSprites, GlyphPictureAndVectorPictureDraw) {
    auto& sausage = box("sausage", {-4, 0, 0}, Color::white(), {4, 4});
    sausage.picture = "sausage";
    auto& towel = box("towel", {4, 0, 0}, Color::white(), {0, 0});
    towel.picture = "towel";
    const AtlasShape* shape = test::builtAtlas().shape("towel");
    // Fatal, because the next check reads through the pointer.
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(towel.drawSize(), shape->size) << "a vector picture's default size is its authored size";
    render();
    EXPECT_NE(atWorld({-4, 0}), kBlue) << "the glyph covers its centre";
    Rgba towelCentre = atWorld({4, 0});
    EXPECT_TRUE(test::near(towelCentre, {0x5a, 0xa9, 0xe6, 255}, 2)) << towelCentre;
    towel.color = {1, 1, 1, 0.5f};
    render();
    // Half of {0x5a, 0xa9, 0xe6} over the blue background {0, 0, 255}: red 90 / 2 = 45 (0x2d),
    // green 169 / 2 is about 85 (0x55), blue (230 + 255) / 2 is about 243 (0xf3).
    EXPECT_TRUE(test::near(atWorld({4, 0}), {0x2d, 0x55, 0xf3, 255}, 3)) << "the sprite's alpha multiplies the shape";
}

}  // namespace
}  // namespace engine
