/*
 * Checks that the atlas finds its pictures and shapes, keeps working when its files are bad, and
 * delivers its pixels from whichever source is present. The fixtures give a test its own folder,
 * fill it with built or handwritten files and load an atlas from there. The pixels are fetched
 * separately from loading, so several tests damage or withdraw the source after a successful load
 * and expect a white image of the right size. The pixel pack format is also tested alone, by
 * writing a tiny image and then spoiling its bytes.
 */
#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/PixelPack.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/services/TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// Maps 0..1 to a pixel and returns its four bytes. A coordinate of 1 would land one past the edge,
// so it is clamped: at width 100, 0.5 gives column 50 and 1.0 gives 99 instead of 100. The pointer
// refers into the image, which must outlive it.
const uint8_t* texel(const Image& image, Vec2 uv) {
    int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(image.width)), 0, image.width - 1);
    int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(image.height)), 0, image.height - 1);
    return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                       4];
}

TEST(Atlas, BuiltAtlasHoldsTheListedPictures) {
    Atlas& atlas = test::builtAtlas();
    const Image pixels = atlas.takePixels();
    EXPECT_EQ(pixels.width, atlas.width());
    EXPECT_EQ(pixels.height, atlas.height());
    // Single code points, a keycap sequence and a ZWJ sequence: all must have become glyphs.
    for (const char* name : {"cat_face", "sausage", "milk", "key", "fish", "keycap_1", "keycap_hash",
                             "black_cat", "point_up", "sparkles", "check"}) {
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
        // Index 3 is alpha, so this finds a cell that was reserved for a glyph but left empty.
        EXPECT_GT(texel(pixels, (p.uv.min + p.uv.max) * 0.5f)[3], 200) << "the glyph covers its centre";
    }
    EXPECT_GE(atlas.pictureNames().size(), 150u);
    const uint8_t* white = texel(pixels, atlas.whiteUv());
    EXPECT_EQ((std::array<uint8_t, 4>{white[0], white[1], white[2], white[3]}),
              (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

TEST(Atlas, UnknownNamesArePlaceholdersReportedOnce) {
    LogCapture captured;
    Atlas atlas;
    // The reference is held across two more lookups of unknown names and read afterwards, so
    // picture() must not move its earlier entries when it adds a placeholder.
    const AtlasPicture& first = atlas.picture("missing_one");
    const AtlasPicture& again = atlas.picture("missing_one");
    (void)atlas.picture("missing_two");
    EXPECT_TRUE(first.placeholder);
    EXPECT_EQ(&first, &again);
    // Two lookups, one message: a picture missing in a draw loop must not fill the log.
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
    // Copies just the PNG. The description is left to the tests, since most of them write their
    // own.
    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        std::filesystem::copy_file(std::string(TIBBLE_CONTENT_DIR) + "/art/atlas.png", folder / "atlas.png");
    }
    // The temporary stream is closed at the end of the statement, so the text is complete on disk
    // before a test loads the folder. An older file is overwritten.
    void writeJson(const std::string& text) { std::ofstream(folder / "atlas.json") << text; }
};

TEST_F(AtlasFiles, BadFilesAreLoggedAndLeaveTheAtlasUsable) {
    Image image;
    ASSERT_TRUE(loadImage((folder / "atlas.png").string(), image));
    // The true size of the PNG, so that the last two cases get past the size check and fail at the
    // white block they are about.
    std::string size =
        "\"width\": " + std::to_string(image.width) + ", \"height\": " + std::to_string(image.height);
    struct Case {
        const char* what;
        std::string json;
        const char* logged;
    };
    const Case cases[] = {
        {"no json file", "", "RENDER: cannot read"},
        {"broken json", "{ \"width\": ", "is not valid JSON"},
        {"wrong size", "{\"width\": 16, \"height\": 16, \"white\": {\"x\":0,\"y\":0,\"w\":8,\"h\":8}}",
         "does not describe"},
        {"no white block", "{" + size + "}", "has no white block"},
        {"a value of the wrong type",
         "{" + size + ", \"white\": {\"x\": \"left\", \"y\": 0, \"w\": 8, \"h\": 8}}", "RENDER: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text stands for no file at all. remove() does not mind that the first case
        // finds nothing to delete.
        if (c.json.empty())
            std::filesystem::remove(folder / "atlas.json");
        else
            writeJson(c.json);
        // A new capture and a new atlas for each case, so that neither a message nor a picture
        // from an earlier one can satisfy the checks.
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
    // A bad entry costs just itself: load() still returns true, and "good" from the same file is
    // usable.
    EXPECT_TRUE(captured.contains("picture outside lies outside the image"));
    const AtlasShape* disc = atlas.shape("disc");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->kind, ShapeKind::Ellipse);
    EXPECT_EQ(disc->size, (Vec2{2, 1}));
    // The last two hex digits are alpha: 80 is 128, so about 0.502.
    EXPECT_NEAR(disc->color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(atlas.shape("blob"), nullptr);
    EXPECT_TRUE(captured.contains("shape blob: unknown kind"));
    EXPECT_EQ(atlas.shape("badColour"), nullptr);
    // contains() answers for shapes as well as for pictures.
    EXPECT_TRUE(atlas.contains("disc"));
}

TEST(PixelPack, RoundTripsAndRejectsBadFiles) {
    const auto folder = std::filesystem::temp_directory_path() / "tibble_pixel_pack_test";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "p.pixels").string();
    Image picture{3, 2, {}};
    // Gives 24 different bytes, from 0 to 23 * 11 = 253, without wrapping around. Swapped
    // channels, rows or columns would therefore show up in the comparison.
    for (int i = 0; i < 3 * 2 * 4; ++i)
        picture.rgba.push_back(static_cast<uint8_t>(i * 11));
    ASSERT_TRUE(writePixelPack(path, picture));
    Image read;
    ASSERT_TRUE(readPixelPack(path, read));
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, picture.rgba);

    std::string good;
    {
        // The inner block closes the file before the cases below write to the same path.
        std::ifstream in(path, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Each copy is spoiled in one respect, so that it reaches its own check in the reader. The
    // short one keeps its header and loses the last 4 bytes.
    std::string wrongMagic = good, hugeSize = good, cutShort = good.substr(0, good.size() - 4);
    wrongMagic[0] = 'X';
    hugeSize[11] = '\x7f';
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {{"short header", good.substr(0, 10), "cannot read the pixel pack"},
                          {"not a pack", wrongMagic, "is not a pixel pack"},
                          {"impossible size", hugeSize, "impossible size"},
                          {"cut short", cutShort, "is corrupt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole file and closes it within the statement; the reader then sees exactly
        // these bytes.
        std::ofstream(path, std::ios::binary) << c.bytes;
        LogCapture captured;
        Image out;
        EXPECT_FALSE(readPixelPack(path, out));
        EXPECT_TRUE(captured.contains(c.logged));
        // A refused pack must not hand over part of its pixels.
        EXPECT_TRUE(out.rgba.empty());
    }
    std::filesystem::remove_all(folder);
}

// The atlas as the build writes it, pack and PNG side by side, loaded from the pack.
class AtlasPack : public AtlasFiles {
protected:
    Image png;
    Atlas atlas;
    // The description and the pack must both be in the folder before load(). The PNG is decoded
    // separately and serves as the reference for the pixels.
    void SetUp() override {
        AtlasFiles::SetUp();
        const std::string art = std::string(TIBBLE_CONTENT_DIR) + "/art";
        std::filesystem::copy_file(art + "/atlas.json", folder / "atlas.json");
        std::filesystem::copy_file(art + "/atlas.pixels", folder / "atlas.pixels");
        ASSERT_TRUE(loadImage((folder / "atlas.png").string(), png));
        ASSERT_TRUE(atlas.load(folder.string()));
    }
};

// The game loads the pack the build writes: the same pixels as the PNG beside it, and a pack that
// turns out corrupt only when it is decoded still leaves a drawable atlas of the right size.
TEST_F(AtlasPack, LoadsThePixelPackBesideThePng) {
    EXPECT_FALSE(atlas.picture("cat_face").placeholder);
    // Starts decoding before the pixels are asked for; takePixels() must then give the same result
    // as without it.
    atlas.decodeAhead();
    const Image pixels = atlas.takePixels();
    EXPECT_EQ(pixels.width, png.width);
    EXPECT_EQ(pixels.height, png.height);
    EXPECT_TRUE(pixels.rgba == png.rgba);

    // Cut after loading, when the atlas already knows its size. The second takePixels() has to go
    // back to the file and finds it too short.
    std::filesystem::resize_file(folder / "atlas.pixels", 64); // the header survives
    LogCapture captured;
    const Image again = atlas.takePixels();
    EXPECT_TRUE(captured.contains("cannot be read any more"));
    EXPECT_EQ(again.width, png.width);
    // The size is what counts here: an image with fewer bytes than width * height * 4 would be
    // read past its end on upload.
    EXPECT_EQ(again.rgba.size(), png.rgba.size());
}

// A device that lends its texture memory gets the pixels decoded straight into it: rows tightly
// packed (the pack decodes in place) or a pitch apart, and white rows where the pack went bad.
TEST_F(AtlasPack, DecodesIntoLentMemory) {
    const size_t row = static_cast<size_t>(png.width) * 4;
    // Takes the padding out again: copies `row` bytes from every `pitch` bytes, so both layouts
    // can be compared with the PNG.
    const auto rowsOf = [&](const std::vector<uint8_t>& memory, size_t pitch) {
        std::vector<uint8_t> rows;
        for (size_t y = 0; y < static_cast<size_t>(png.height); ++y)
            rows.insert(rows.end(), memory.begin() + static_cast<std::ptrdiff_t>(y * pitch),
                        memory.begin() + static_cast<std::ptrdiff_t>(y * pitch + row));
        return rows;
    };
    // Rows without a gap, and rows with 64 unused bytes after each.
    for (const size_t pitch : {row, row + 64}) {
        SCOPED_TRACE(pitch);
        // Filled with 7 so that rows the decoder never touched do not pass for decoded ones.
        std::vector<uint8_t> memory(pitch * static_cast<size_t>(png.height), 7);
        atlas.decodeAheadInto(memory.data(), static_cast<int>(pitch));
        // The memory is lent until this returns; it must neither be read nor freed earlier.
        atlas.finishDecoding();
        EXPECT_TRUE(rowsOf(memory, pitch) == png.rgba);
    }

    std::filesystem::resize_file(folder / "atlas.pixels", 64); // the header survives
    LogCapture captured;
    std::vector<uint8_t> memory(png.rgba.size(), 7);
    atlas.decodeAheadInto(memory.data(), static_cast<int>(row));
    atlas.finishDecoding();
    EXPECT_TRUE(captured.contains("cannot be read any more"));
    // All four channels are 255, so the fallback is opaque white. The 7s from before must be gone
    // everywhere.
    EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](uint8_t v) { return v == 255; }));
}

// A platform that decodes the atlas itself (the browser) hands it over by id, without pixels, and
// only once; a pixel pack the build wrote still comes first.
class HeldPicture : public PlatformImages {
public:
    std::string path;
    Image held;
    // Answers for one path, and just while it holds an id; 0 means there is no picture. The copy
    // carries size and id, with no pixels.
    bool find(const std::string& p, Image& out) override {
        if (p != path || held.platformImage == 0) return false;
        out = held;
        return true;
    }
};

TEST_F(AtlasFiles, TakesThePlatformsPictureOnce) {
    const std::string art = std::string(TIBBLE_CONTENT_DIR) + "/art";
    std::filesystem::copy_file(art + "/atlas.json", folder / "atlas.json");
    Image png;
    ASSERT_TRUE(loadImage((folder / "atlas.png").string(), png));
    HeldPicture platform;
    // No file of this name is put in the folder; the platform alone answers for it.
    platform.path = (folder / "atlas.webp").string();
    platform.held = {png.width, png.height, {}, 7};
    setPlatformImages(&platform);
    struct Uninstall {
        // Runs on an early return from a failed ASSERT too. Being declared after `platform`, it
        // clears the global pointer before that object is gone.
        ~Uninstall() { setPlatformImages(nullptr); }
    } uninstall;

    Atlas atlas;
    ASSERT_TRUE(atlas.load(folder.string()));
    EXPECT_FALSE(atlas.picture("cat_face").placeholder);
    const Image taken = atlas.takePixels();
    EXPECT_EQ(taken.platformImage, 7u);
    EXPECT_TRUE(taken.rgba.empty()) << "the pixels stay with the platform";

    platform.held.platformImage = 0; // uploaded: the platform let go of it
    LogCapture captured;
    // The same atlas asks the platform again and is now refused, so it logs and falls back to
    // white pixels.
    const Image again = atlas.takePixels();
    EXPECT_TRUE(captured.contains("cannot be read any more"));
    EXPECT_EQ(again.rgba.size(), png.rgba.size()) << "white, so that shapes still paint";

    // The platform offers its picture again, so the pack has a rival. Pixels equal to the PNG show
    // that the pack won, since the platform's picture carries none.
    platform.held.platformImage = 7;
    std::filesystem::copy_file(art + "/atlas.pixels", folder / "atlas.pixels");
    Atlas packed;
    ASSERT_TRUE(packed.load(folder.string()));
    EXPECT_EQ(packed.takePixels().rgba, png.rgba);
}

} // namespace
} // namespace engine
