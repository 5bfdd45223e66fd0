#include "engine/core/ObjectPool.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSceneObjectsPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSceneObjectsPooled = false;
#else
constexpr bool kSceneObjectsPooled = true;
#endif
#else
constexpr bool kSceneObjectsPooled = true;
#endif

constexpr std::size_t classOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / BlockPool::kGrain;
}

} // namespace

BlockPool::~BlockPool() {
    while (Chunk* chunk = newest_) {
        newest_ = chunk->previous;
        ::operator delete(chunk, kChunkBytes);
    }
}

void* BlockPool::allocate(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t sizeClass = classOf(bytes);
    if (FreeBlock* block = freed_[sizeClass]) {
        freed_[sizeClass] = block->next;
        return block;
    }
    return carve((sizeClass + 1) * kGrain);
}

void BlockPool::release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block, bytes);
        return;
    }
    const std::size_t sizeClass = classOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freed_[sizeClass];
    freed_[sizeClass] = freed;
}

void* BlockPool::carve(std::size_t blockBytes) {
    // A chunk starts with the address of the one made before it (all of them stay reachable), in
    // a header of one grain, so that blocks keep the grain's alignment.
    static_assert(sizeof(Chunk) <= kGrain);
    if (static_cast<std::size_t>(end_ - next_) < blockBytes) {
        auto* chunk = static_cast<Chunk*>(::operator new(kChunkBytes)); // the old chunk's rest stays unused
        chunk->previous = newest_;
        newest_ = chunk;
        next_ = reinterpret_cast<std::byte*>(chunk) + kGrain;
        end_ = reinterpret_cast<std::byte*>(chunk) + kChunkBytes;
    }
    void* block = next_;
    next_ += blockBytes;
    return block;
}

namespace ObjectPool {
namespace {
BlockPool& scenePool() {
    static BlockPool* pool = new BlockPool; // never destroyed: objects may outlive static destruction
    return *pool;
}
} // namespace

void* allocate(std::size_t bytes) {
    if constexpr (!kSceneObjectsPooled) return ::operator new(bytes);
    return scenePool().allocate(bytes);
}

void release(void* block, std::size_t bytes) noexcept {
    if constexpr (!kSceneObjectsPooled) {
        ::operator delete(block, bytes);
        return;
    }
    scenePool().release(block, bytes);
}
} // namespace ObjectPool

} // namespace engine
