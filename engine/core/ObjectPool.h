#pragma once
// Memory for scene objects and components. A level's load makes a hundred or more of them in one
// frame and the level's end frees them again; from the general heap most of them were a search of
// its bins (a level's first frame spent a fifth of its time in the allocator). A BlockPool hands
// out the head of a list of freed blocks of the request's size class (multiples of 16 bytes up to
// 1 KiB), or else the next bytes of a 64 KiB chunk. It keeps its chunks until it is destroyed: what
// one level freed serves the next.
//
// Not thread-safe. The scene's pool is used on the main thread only, as the handles of the objects
// it holds are. Built with AddressSanitizer, the scene's objects come from the general heap, so
// that a use after free is still caught.

#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
public:
    static constexpr std::size_t kGrain = 16;     // sizes are rounded up to this, blocks aligned to it
    static constexpr std::size_t kLargest = 1024; // larger blocks come from the general heap
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    BlockPool() = default;
    ~BlockPool(); // frees every chunk: no block of it may be in use
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    [[nodiscard]] void* allocate(std::size_t bytes);
    // `bytes` is what allocate was asked for.
    void release(void* block, std::size_t bytes) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* previous;
    };
    void* carve(std::size_t blockBytes);

    FreeBlock* freed_[kLargest / kGrain] = {};
    std::byte* next_ = nullptr; // the unused rest of the newest chunk
    std::byte* end_ = nullptr;
    Chunk* newest_ = nullptr;
};

// The pool of the scene's objects and components (never destroyed, so that objects freed at the
// program's end still have it).
namespace ObjectPool {
[[nodiscard]] void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;
} // namespace ObjectPool

// A base that makes `new` and `delete` of a class (and its subclasses) take their memory from the
// scene's pool. The class needs a virtual destructor, so that a delete through the base frees the
// size of the object's own class. Types aligned beyond 16 bytes take the general heap.
struct PoolAllocated {
    static void* operator new(std::size_t bytes) { return ObjectPool::allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept {
        ObjectPool::release(block, bytes);
    }
    static void* operator new(std::size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* block, std::size_t bytes, std::align_val_t alignment) noexcept {
        ::operator delete(block, bytes, alignment);
    }
};

} // namespace engine
