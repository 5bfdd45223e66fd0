// SDL's allocations once its big blocks are mapped on their own: every path between a big block and
// a C library block keeps the bytes, big blocks come zeroed from calloc, SDL's own surfaces of
// texture size work through them, and a block warmed ahead goes to the one it was warmed for.
#include "engine/platform/sdl/SdlMemory.h"

#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr size_t kBig = size_t{6} << 20;   // a texture's pixels
constexpr size_t kSmall = size_t{1} << 10; // SDL's bookkeeping

void fill(void* at, size_t bytes) {
    auto* p = static_cast<uint8_t*>(at);
    for (size_t i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(i * 7 + 3);
}

bool holds(const void* at, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(at);
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] != static_cast<uint8_t>(i * 7 + 3)) return false;
    return true;
}

TEST(SdlMemory, BlocksKeepTheirBytesAcrossEveryResize) {
    useHugePagesForSdlBlocks();
    struct Case {
        const char* what;
        size_t from, to;
    };
    const Case cases[] = {
        {"big grown", kBig, 2 * kBig},
        {"big shrunk to big", 2 * kBig, kBig},
        {"big shrunk to small", kBig, kSmall},
        {"small grown to big", kSmall, kBig},
        {"small grown to small", kSmall, 4 * kSmall},
    };
    for (const Case& c : cases) {
        void* block = SDL_malloc(c.from);
        ASSERT_NE(block, nullptr) << c.what;
        fill(block, c.from);
        void* moved = SDL_realloc(block, c.to);
        ASSERT_NE(moved, nullptr) << c.what;
        EXPECT_TRUE(holds(moved, std::min(c.from, c.to))) << c.what;
        SDL_free(moved);
    }
    void* fresh = SDL_realloc(nullptr, kBig);
    ASSERT_NE(fresh, nullptr) << "a resize of nothing is an allocation";
    fill(fresh, kBig);
    SDL_free(fresh);
    SDL_free(nullptr);
}

TEST(SdlMemory, BigCallocsAreZeroedAndSurfacesWorkThroughThem) {
    useHugePagesForSdlBlocks();
    for (int round = 0; round < 2; ++round) { // the second reuses what the first gave back
        auto* zeroed = static_cast<uint8_t*>(SDL_calloc(kBig / 8, 8));
        ASSERT_NE(zeroed, nullptr);
        for (size_t i = 0; i < kBig; i += 4093)
            ASSERT_EQ(zeroed[i], 0) << "byte " << i;
        fill(zeroed, kBig);
        SDL_free(zeroed);
    }
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr) << "an overflowing size is refused";

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2048, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(static_cast<const uint8_t*>(surface->pixels)[surface->pitch * 1023 + 2047 * 4], 0);
    SDL_FillRect(surface, nullptr, 0xffffffffu);
    EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[2048 * 1024 - 1], 0xffffffffu);
    SDL_FreeSurface(surface);
}

TEST(SdlMemory, TheWarmBlockGoesToTheFirstBigBlockOfItsSizeOnly) {
    useHugePagesForSdlBlocks();
    warmBlockForSdl(kBig);
    void* other = SDL_malloc(2 * kBig);     // another size: a mapping of its own
    void* texture = SDL_malloc(kBig + 100); // the picture's, with SDL's alignment added
    void* next = SDL_malloc(kBig + 100);
    ASSERT_TRUE(other && texture && next);
    EXPECT_NE(texture, next) << "the warm block is handed out once";
    for (size_t i = 0; i < kBig + 100; i += 4093)
        ASSERT_EQ(static_cast<const uint8_t*>(texture)[i], 0) << "byte " << i;
    fill(texture, kBig + 100);
    EXPECT_TRUE(holds(texture, kBig + 100));
    for (void* block : {other, texture, next})
        SDL_free(block);
    releaseWarmBlock(); // nothing left to give back

    warmBlockForSdl(kBig);
    releaseWarmBlock(); // never asked for: given back
    void* after = SDL_malloc(kBig);
    ASSERT_NE(after, nullptr);
    fill(after, kBig);
    SDL_free(after);
}

} // namespace
} // namespace engine
