/*
 * Fills a DrawList by hand and checks how it batches quads, primitives and clips into commands.
 * Some tests read the commands and vertices straight from the list; the others flush it into a
 * RecordingDevice, which looks every index up, so they see the triangles as a device would draw
 * them. Batching may join neighbours but must not change the order of drawing. The list carries
 * state between calls, namely the clip stack and the solid paint, and clear has to reset both.
 */
#include "engine/render/DrawList.h"

#include "tests/engine/render/RecordingDevice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Corners run from the minimum corner along x, then y, then back, and the uv test relies on this
// order.
std::array<Vec2, 4> square(float x, float y, float size = 10) {
    return {Vec2{x, y}, Vec2{x + size, y}, Vec2{x + size, y + size}, Vec2{x, y + size}};
}

TEST(DrawList, MergesRunsOfOneTextureAndKeepsSubmissionOrder) {
    DrawList list;
    // Only neighbours with the same texture merge: 1,1 then 2,2,2 then 1 then 0 makes four
    // commands. Joining the later 1 to the first run would draw it too early.
    const TextureId sequence[] = {1, 1, 2, 2, 2, 1, 0};
    float x = 0;
    // x grows before it is used, so the quads start at 12, 24 and so on up to 84, and the left
    // edge identifies each quad after the flush.
    for (TextureId t : sequence) list.addQuad(t, square(x += 12, 0), {}, Color::white());

    ASSERT_EQ(list.commands().size(), 4u);
    const TextureId expected[] = {1, 2, 1, 0};
    const int quads[] = {2, 3, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.commands()[i].texture, expected[i]) << "command " << i;
        EXPECT_EQ(list.commands()[i].indexCount, quads[i] * 6) << "command " << i;
    }

    // What reaches the device are the same triangles in the same order.
    test::RecordingDevice device;
    list.flush(device);
    ASSERT_EQ(device.draws.size(), 4u);
    std::vector<float> leftEdges;
    // Six vertices make a quad, and the first of each six is expected to be a corner on the left
    // edge.
    for (const auto& draw : device.draws)
        for (size_t v = 0; v < draw.vertices.size(); v += 6) leftEdges.push_back(draw.vertices[v].position.x);
    EXPECT_EQ(leftEdges, (std::vector<float>{12, 24, 36, 48, 60, 72, 84}));
}

TEST(DrawList, PrimitiveIndicesCountFromThePrimitive) {
    DrawList list;
    list.addQuad(3, square(0, 0), {}, Color::white());
    list.beginPrimitive(3);  // merges into the same command, so its indices must be offset
    for (Vec2 p : {Vec2{100, 100}, Vec2{110, 100}, Vec2{100, 110}}) list.solidVertex(p, Color::black());
    // The quad already holds vertices 0 to 3 of the shared command, so 0, 1, 2 must come out as 4,
    // 5, 6. Without the offset the triangle would be drawn from the quad's corners.
    list.triangle(0, 1, 2);

    test::RecordingDevice device;
    list.flush(device);
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& v = device.draws[0].vertices;
    // Six vertices for the quad and three for the triangle, which therefore starts at 6.
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(v[6].position, (Vec2{100, 100}));
    EXPECT_EQ(v[7].position, (Vec2{110, 100}));
    EXPECT_EQ(v[8].position, (Vec2{100, 110}));
}

TEST(DrawList, QuadCornersCarryTheUvRect) {
    DrawList list;
    // The four numbers differ, so a swapped u and v or a flipped corner would show.
    list.addQuad(1, square(0, 0), {{0.25f, 0.5f}, {0.75f, 1.0f}}, Color::white());
    auto v = list.vertices();
    EXPECT_EQ(v[0].uv, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(v[1].uv, (Vec2{0.75f, 0.5f}));
    EXPECT_EQ(v[2].uv, (Vec2{0.75f, 1.0f}));
    EXPECT_EQ(v[3].uv, (Vec2{0.25f, 1.0f}));
}

TEST(DrawList, ClipsNestAsIntersectionsAndSplitCommands) {
    DrawList list;
    list.addQuad(1, square(0, 0), {}, Color::white());
    list.pushClip({10, 10, 100, 100});
    list.addQuad(1, square(20, 20), {}, Color::white());
    // Meets the outer clip in x 50..110 and y 10..30, which is the rectangle {50, 10, 60, 20}
    // expected below.
    list.pushClip({50, 0, 100, 30});
    list.addQuad(1, square(60, 12), {}, Color::white());
    list.popClip();
    list.addQuad(1, square(30, 30), {}, Color::white());
    list.popClip();
    list.popClip();  // unbalanced: ignored
    list.addQuad(1, square(0, 0), {}, Color::white());

    struct Expected {
        std::optional<PixelRect> clip;
    };
    // All five quads share one texture, so only the changes of clip split them. Popping the inner
    // clip must bring back the outer one unchanged.
    const Expected expected[] = {{std::nullopt}, {PixelRect{10, 10, 100, 100}}, {PixelRect{50, 10, 60, 20}},
                                 {PixelRect{10, 10, 100, 100}}, {std::nullopt}};
    test::RecordingDevice device;
    list.flush(device);
    ASSERT_EQ(device.draws.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& got = device.draws[i].clip;
        ASSERT_EQ(got.has_value(), expected[i].clip.has_value()) << "draw " << i;
        if (!got) continue;
        EXPECT_EQ(got->x, expected[i].clip->x) << "draw " << i;
        EXPECT_EQ(got->y, expected[i].clip->y) << "draw " << i;
        EXPECT_EQ(got->width, expected[i].clip->width) << "draw " << i;
        EXPECT_EQ(got->height, expected[i].clip->height) << "draw " << i;
    }
    EXPECT_FALSE(device.clip.has_value()) << "the device is left unclipped after a flush";
}

TEST(DrawList, EmptyClipDrawsNothing) {
    DrawList list;
    list.pushClip({0, 0, 50, 50});
    list.pushClip({100, 100, 10, 10});  // does not meet the outer clip
    // The quad lies wholly inside the outer clip, so it vanishes only if the empty intersection is
    // kept as empty and not taken for "no clip".
    list.addQuad(1, square(0, 0), {}, Color::white());
    list.popClip();
    list.popClip();
    test::RecordingDevice device;
    list.flush(device);
    EXPECT_TRUE(device.draws.empty());
}

TEST(DrawList, ClearKeepsNothingButCapacity) {
    DrawList list;
    list.setSolidPaint(7, {0.5f, 0.5f});
    // Left pushed on purpose: clear must drop an open clip as well as the quads.
    list.pushClip({0, 0, 5, 5});
    list.addQuad(1, square(0, 0), {}, Color::white());
    // Taken before clear, so that the same quad added afterwards can be checked to land in the
    // same storage.
    const Vertex* storage = list.vertices().data();
    list.clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_EQ(list.triangleCount(), 0);
    EXPECT_FALSE(list.currentClip().has_value());
    EXPECT_EQ(list.solidTexture(), 0u);
    list.addQuad(1, square(0, 0), {}, Color::white());
    EXPECT_EQ(list.vertices().data(), storage) << "a steady frame reuses the vertex buffer";
}

}  // namespace
}  // namespace engine
