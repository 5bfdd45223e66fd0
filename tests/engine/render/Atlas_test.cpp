#include "engine/render/Atlas.h"

#include "engine/core/Log.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/services/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

const uint8_t* texel(const Image& image, Vec2 uv) {
    int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(image.width)), 0, image.width - 1);
    int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(image.height)), 0, image.height - 1);
    return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

TEST(Atlas, BuiltAtlasHoldsTheListedPictures) {
    const Atlas& atlas = test::builtAtlas();
    // Single code points, a keycap sequence and a ZWJ sequence: all must have become glyphs.
    for (const char* name : {"cat_face", "sausage", "milk", "key", "fish", "keycap_1", "keycap_hash", "black_cat",
                             "point_up", "sparkles", "check"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(atlas.contains(name));
        const AtlasPicture& p = atlas.picture(name);
        EXPECT_FALSE(p.placeholder);
        EXPECT_GT(p.pixelSize.x, 64);
        EXPECT_LE(p.pixelSize.x, 128);
        EXPECT_LE(p.pixelSize.y, 128);
        EXPECT_GE(p.uv.min.x, 0);
        EXPECT_LE(p.uv.max.x, 1);
        EXPECT_LT(p.uv.min.y, p.uv.max.y);
        EXPECT_GT(texel(atlas.image(), (p.uv.min + p.uv.max) * 0.5f)[3], 200) << "the glyph covers its centre";
    }
    EXPECT_GE(atlas.pictureNames().size(), 150u);
    const uint8_t* white = texel(atlas.image(), atlas.whiteUv());
    EXPECT_EQ((std::array<uint8_t, 4>{white[0], white[1], white[2], white[3]}), (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

TEST(Atlas, UnknownNamesArePlaceholdersReportedOnce) {
    LogCapture captured;
    Atlas atlas;
    const AtlasPicture& first = atlas.picture("missing_one");
    const AtlasPicture& again = atlas.picture("missing_one");
    (void)atlas.picture("missing_two");
    EXPECT_TRUE(first.placeholder);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(captured.count("RENDER: unknown picture missing_one"), 1);
    EXPECT_EQ(captured.count("RENDER: unknown picture missing_two"), 1);
    EXPECT_FALSE(atlas.picture("white").placeholder) << "the white block is always there";
}

class AtlasFiles : public ::testing::Test {
protected:
    // A fresh folder for every test in every process: ctest runs these tests in parallel, and the
    // suites of several build trees may run at the same time on one machine.
    test::TempFolder scratch;
    std::filesystem::path folder = scratch.path();
    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        std::filesystem::copy_file(std::string(TIBBLE_CONTENT_DIR) + "/art/atlas.png", folder / "atlas.png");
    }
    void writeJson(const std::string& text) { std::ofstream(folder / "atlas.json") << text; }
};

TEST_F(AtlasFiles, BadFilesAreLoggedAndLeaveTheAtlasUsable) {
    Image image;
    ASSERT_TRUE(loadImage((folder / "atlas.png").string(), image));
    std::string size = "\"width\": " + std::to_string(image.width) + ", \"height\": " + std::to_string(image.height);
    struct Case {
        const char* what;
        std::string json;
        const char* logged;
    };
    const Case cases[] = {
        {"no json file", "", "RENDER: cannot read"},
        {"broken json", "{ \"width\": ", "is not valid JSON"},
        {"wrong size", "{\"width\": 16, \"height\": 16, \"white\": {\"x\":0,\"y\":0,\"w\":8,\"h\":8}}", "does not describe"},
        {"no white block", "{" + size + "}", "has no white block"},
        {"a value of the wrong type", "{" + size + ", \"white\": {\"x\": \"left\", \"y\": 0, \"w\": 8, \"h\": 8}}",
         "RENDER: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.json.empty()) std::filesystem::remove(folder / "atlas.json");
        else writeJson(c.json);
        LogCapture captured;
        Atlas atlas;
        EXPECT_FALSE(atlas.load(folder.string()));
        EXPECT_TRUE(captured.contains(c.logged));
        EXPECT_TRUE(atlas.picture("cat_face").placeholder) << "nothing half-loaded";
    }
}

TEST_F(AtlasFiles, SkipsBadEntriesAndKeepsTheRest) {
    Image image;
    ASSERT_TRUE(loadImage((folder / "atlas.png").string(), image));
    writeJson("{\"width\": " + std::to_string(image.width) + ", \"height\": " + std::to_string(image.height) +
              ", \"white\": {\"x\": 0, \"y\": 0, \"w\": 8, \"h\": 8},"
              " \"pictures\": {\"good\": {\"x\": 10, \"y\": 10, \"w\": 20, \"h\": 30},"
              "                \"outside\": {\"x\": 100000, \"y\": 0, \"w\": 20, \"h\": 30}},"
              " \"shapes\": {\"disc\": {\"kind\": \"ellipse\", \"size\": [2, 1], \"color\": \"#ff000080\"},"
              "              \"blob\": {\"kind\": \"blob\"},"
              "              \"badColour\": {\"kind\": \"rect\", \"color\": \"red\"}}}");
    LogCapture captured;
    Atlas atlas;
    ASSERT_TRUE(atlas.load(folder.string()));
    EXPECT_EQ(atlas.picture("good").pixelSize, (Vec2{20, 30}));
    EXPECT_TRUE(captured.contains("picture outside lies outside the image"));
    const AtlasShape* disc = atlas.shape("disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->kind, ShapeKind::Ellipse);
    EXPECT_EQ(disc->size, (Vec2{2, 1}));
    EXPECT_NEAR(disc->color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(atlas.shape("blob"), nullptr);
    EXPECT_TRUE(captured.contains("shape blob: unknown kind"));
    EXPECT_EQ(atlas.shape("badColour"), nullptr);
    EXPECT_TRUE(atlas.contains("disc"));
}

}  // namespace
}  // namespace engine
