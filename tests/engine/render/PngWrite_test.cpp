// The PNG writer: what it writes reads back pixel for pixel through the image loader, whatever the
// size and content, and a write that cannot happen says so instead of leaving a broken file.
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* name;
    int width;
    int height;
    // The pixel at (x, y), channel c.
    uint8_t (*pixel)(int x, int y, int c);
};

void PrintTo(const Picture& p, std::ostream* out) {
    *out << p.name;
}

Image paint(const Picture& p) {
    Image image{p.width, p.height, {}};
    image.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int c = 0; c < 4; ++c)
                image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) *
                               4 +
                           static_cast<size_t>(c)] = p.pixel(x, y, c);
    return image;
}

class PngWrite : public testing::TestWithParam<Picture> {
protected:
    fs::path folder = fs::temp_directory_path() / ("png_write_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

// Rows that differ from the rows above in every way the "up" filter meets: wrap-around below zero,
// transparent pixels with colour, a single pixel, an odd width, a frame larger than zlib's window.
const Picture kPictures[] = {
    {"one pixel", 1, 1, [](int, int, int c) -> uint8_t { return static_cast<uint8_t>(40 + c * 60); }},
    {"odd width gradient", 37, 5,
     [](int x, int y, int c) -> uint8_t { return static_cast<uint8_t>(x * 7 + y * 50 + c); }},
    {"falling rows", 8, 64,
     [](int x, int y, int c) -> uint8_t { return static_cast<uint8_t>(255 - y * 4 + x - c * 3); }},
    {"colour under zero alpha", 16, 16,
     [](int x, int y, int c) -> uint8_t { return c == 3 ? uint8_t{0} : static_cast<uint8_t>(x * 16 + y); }},
    {"noise over a wide frame", 1920, 40,
     [](int x, int y, int c) -> uint8_t {
         return static_cast<uint8_t>((x * 2654435761u + y * 40503u + c * 97u) >> 13);
     }},
};

TEST_P(PngWrite, WhatIsWrittenReadsBackPixelForPixel) {
    const Image written = paint(GetParam());
    const std::string file = (folder / "picture.png").string();
    ASSERT_TRUE(writePng(file, written.width, written.height, written.rgba.data()));

    Image read;
    ASSERT_TRUE(loadImage(file, read));
    EXPECT_EQ(read.width, written.width);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.rgba, written.rgba);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngWrite, testing::ValuesIn(kPictures));

TEST(PngWriteFailure, AWriteThatCannotHappenIsRefusedWithALine) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const fs::path missing = fs::temp_directory_path() / "no_such_folder_for_png" / "shot.png";
    struct Case {
        std::string path;
        int width, height;
        const uint8_t* rgba;
        const char* line;
    } cases[] = {
        {missing.string(), 1, 1, pixel, "RENDER: cannot write "},
        {missing.string(), 0, 1, pixel, "RENDER: nothing to write to "},
        {missing.string(), 1, 1, nullptr, "RENDER: nothing to write to "},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(writePng(c.path, c.width, c.height, c.rgba)) << c.line;
        EXPECT_TRUE(capture.contains(c.line)) << c.line;
        EXPECT_FALSE(fs::exists(missing));
    }
}

} // namespace
} // namespace engine
