// The software window device on SDL's offscreen video driver (a real window surface without a
// display): its frames reach the window's image, and a resized window gets a frame of its new size
// with every texture, a lent one included, still holding its pixels.
#include "engine/platform/sdl/SoftwareWindowDevice.h"
#include "engine/render/DrawList.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

namespace engine {
namespace {

class SoftwareWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The window's image in plain memory, as the platform asks for without a graphics device.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 40, 30, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        device = std::make_unique<SoftwareWindowDevice>(window, /*vsync=*/false);
        ASSERT_TRUE(device->ok());
    }
    void TearDown() override {
        device.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Draws the texture over the whole frame and returns the window image's pixel at (x, y) as RGB.
    uint32_t drawAndRead(TextureId texture, int x, int y) {
        const float w = static_cast<float>(device->width()), h = static_cast<float>(device->height());
        DrawList list;
        list.addQuad(texture, {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}, {}, Color::white());
        device->beginFrame({0, 0, 0, 1});
        list.flush(*device);
        device->endFrame();
        SDL_Surface* image = SDL_GetWindowSurface(window);
        if (!image) return 0;
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, image->format, &r, &g, &b);
        return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SoftwareWindowDevice> device;
};

TEST_F(SoftwareWindow, FramesReachTheWindowAndFollowItsSize) {
    const std::vector<uint8_t> red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const TextureId made = device->createTexture(2, 2, red.data());
    const WritableTexture lent = device->createWritableTexture(2, 2);
    ASSERT_NE(lent.id, 0u);
    const uint8_t green[4] = {0, 255, 0, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            std::memcpy(lent.rgba + y * lent.pitch + x * 4, green, 4);

    SDL_SetWindowSize(window, 64, 48); // while the lent texture is written: the frame waits
    EXPECT_EQ(drawAndRead(made, 5, 5), 0xff0000u);
    EXPECT_EQ(device->width(), 40);
    device->finishTexture(lent.id);

    EXPECT_EQ(drawAndRead(lent.id, 5, 5), 0x00ff00u);
    EXPECT_EQ(device->width(), 64);
    EXPECT_EQ(device->height(), 48);
    EXPECT_EQ(drawAndRead(made, 60, 44), 0xff0000u) << "the texture moved to the new frame";
    EXPECT_EQ(drawAndRead(lent.id, 60, 44), 0x00ff00u);
}

} // namespace
} // namespace engine
