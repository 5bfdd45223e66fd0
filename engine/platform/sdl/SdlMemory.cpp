#include "engine/platform/sdl/SdlMemory.h"

#include <SDL.h>

#if defined(__linux__)
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#endif

namespace engine {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

namespace {

// A block of this size or more gets a mapping of its own: a texture's pixels, not SDL's small
// bookkeeping.
constexpr size_t kBigBlock = size_t{2} << 20;

struct Mapping {
    void* at;
    size_t bytes;
};

// The big blocks handed out; a handful at a time. Never destroyed: SDL may free after main returns.
struct Mappings {
    std::mutex mutex;
    std::vector<Mapping> live;
};

Mappings& mappings() {
    static auto* all = new Mappings();
    return *all;
}

void* mapBig(size_t bytes) {
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
    ::madvise(at, bytes, MADV_HUGEPAGE); // only advice: without huge pages the block still works
    Mappings& all = mappings();
    const std::lock_guard lock(all.mutex);
    all.live.push_back({at, bytes});
    return at;
}

// The size of a big block, or 0 for a block of the C library's; forgets the block when `forget`.
size_t bigBytes(void* at, bool forget) {
    Mappings& all = mappings();
    const std::lock_guard lock(all.mutex);
    auto it = std::find_if(all.live.begin(), all.live.end(), [at](const Mapping& m) { return m.at == at; });
    if (it == all.live.end()) return 0;
    const size_t bytes = it->bytes;
    if (forget) all.live.erase(it);
    return bytes;
}

// The block warmed ahead for SDL's first big block of about its size (SDL adds its alignment).
struct WarmBlock {
    std::mutex mutex;
    std::thread warming;
    void* at = nullptr;
    size_t bytes = 0;

    // The block, once its worker is done; nullptr when there is none or it does not fit.
    void* take(size_t wanted) {
        const std::lock_guard lock(mutex);
        if (warming.joinable()) warming.join();
        if (!at || wanted > bytes || wanted + kSlack < bytes) return nullptr;
        return std::exchange(at, nullptr);
    }

    static constexpr size_t kSlack = size_t{64} << 10;
};

WarmBlock& warmBlock() {
    static auto* block = new WarmBlock();
    return *block;
}

void* sdlMalloc(size_t bytes) {
    if (bytes < kBigBlock) return std::malloc(bytes);
    if (void* warm = warmBlock().take(bytes)) return warm;
    return mapBig(bytes);
}

void* sdlCalloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const size_t bytes = count * size;
    return bytes >= kBigBlock ? mapBig(bytes) : std::calloc(count, size); // a fresh mapping is zeroed
}

void sdlFree(void* at) {
    if (!at) return;
    if (const size_t bytes = bigBytes(at, /*forget=*/true)) {
        ::munmap(at, bytes);
        return;
    }
    std::free(at);
}

void* sdlRealloc(void* at, size_t bytes) {
    const size_t old = at ? bigBytes(at, /*forget=*/false) : 0;
    if (at && old == 0) return std::realloc(at, bytes); // a small block stays the C library's
    void* moved = sdlMalloc(bytes);
    if (!moved || !at) return moved;
    std::memcpy(moved, at, std::min(old, bytes));
    sdlFree(at);
    return moved;
}

} // namespace

void useHugePagesForSdlBlocks() {
    static const bool done = SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree) == 0;
    (void)done;
}

void warmBlockForSdl(size_t bytes) {
    WarmBlock& warm = warmBlock();
    const std::lock_guard lock(warm.mutex);
    if (warm.at || warm.warming.joinable() || bytes < kBigBlock) return;
    const size_t total = bytes + WarmBlock::kSlack;
    void* at = mapBig(total);
    if (!at) return;
    warm.at = at;
    warm.bytes = total;
    warm.warming = std::thread([at, total] {
        const long page = ::sysconf(_SC_PAGESIZE);
        auto* memory = static_cast<volatile uint8_t*>(at);
        for (size_t i = 0; i < total; i += static_cast<size_t>(page))
            memory[i] = 0;
    });
}

void releaseWarmBlock() {
    WarmBlock& warm = warmBlock();
    void* unused = nullptr;
    {
        const std::lock_guard lock(warm.mutex);
        if (warm.warming.joinable()) warm.warming.join();
        unused = std::exchange(warm.at, nullptr);
    }
    if (unused) sdlFree(unused);
}

#else

void useHugePagesForSdlBlocks() {}
void warmBlockForSdl(size_t) {}
void releaseWarmBlock() {}

#endif

} // namespace engine
