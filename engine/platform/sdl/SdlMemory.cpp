#include "engine/platform/sdl/SdlMemory.h"

#include <SDL.h>

#if defined(__linux__)
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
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

void* sdlMalloc(size_t bytes) {
    return bytes >= kBigBlock ? mapBig(bytes) : std::malloc(bytes);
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

#else

void useHugePagesForSdlBlocks() {}

#endif

} // namespace engine
