/*
 * Exercises a block allocator that keeps released memory for reuse by size class. One test follows
 * a single released block to the next request; the other fills thousands of blocks with patterns
 * and looks for damage or overlap. The size has to be given again on release, so each test keeps
 * it beside the pointer.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using engine::BlockPool;

namespace {

uintptr_t address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

} // namespace

TEST(BlockPool, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
    struct Case {
        size_t freed, asked;
        bool reused;
    };
    // Reuse follows 16-byte steps: 17 and 30 both round up to 32, and 1009 rounds up to 1024, so
    // they share a block, while 33 passes 32 and falls into the next class.
    const Case cases[] = {
        {24, 24, true},  {24, 32, true},  {17, 30, true},     {16, 1, true},
        {32, 33, false}, {48, 16, false}, {1024, 1009, true},
    };
    for (const Case& c : cases) {
        BlockPool pool;
        void* first = pool.allocate(c.freed);
        void* keep = pool.allocate(c.freed); // the free list, not the chunk's end, must answer
        pool.release(first, c.freed);
        void* again = pool.allocate(c.asked);
        EXPECT_EQ(again == first, c.reused) << c.freed << " freed, " << c.asked << " asked";
        pool.release(again, c.asked);
        pool.release(keep, c.freed);
    }
}

TEST(BlockPool, BlocksAreAlignedAndNeverOverlapAcrossChunks) {
    BlockPool pool;
    // Sizes of every class and beyond the largest, more than several chunks hold.
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t i = 0; i < 3000; ++i) {
        // The step of 37 spreads the sizes over 1 to kLargest + 200, mixing requests beyond the
        // largest class with pooled ones.
        const size_t bytes = 1 + (i * 37) % (BlockPool::kLargest + 200);
        auto* block = static_cast<unsigned char*>(pool.allocate(bytes));
        ASSERT_EQ(address(block) % BlockPool::kGrain, 0u) << bytes;
        // Each block carries the low byte of its index, so a write from a neighbour shows up later
        // as a foreign value.
        std::memset(block, static_cast<int>(i & 0xff), bytes);
        blocks.emplace_back(block, bytes);
    }
    // Free every other one and take them again: the reused ones must not overlap the kept ones.
    for (size_t i = 0; i < blocks.size(); i += 2)
        pool.release(blocks[i].first, blocks[i].second);
    for (size_t i = 0; i < blocks.size(); i += 2) {
        blocks[i].first = static_cast<unsigned char*>(pool.allocate(blocks[i].second));
        std::memset(blocks[i].first, static_cast<int>(i & 0xff), blocks[i].second);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, bytes] = blocks[i];
        EXPECT_TRUE(std::all_of(block, block + bytes, [&](unsigned char b) { return b == (i & 0xff); }))
            << "block " << i << " of " << bytes << " bytes was written over";
    }
    // Once sorted by address, only neighbours need comparing: each block must end at or before the
    // start of the next.
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_LE(address(blocks[i - 1].first) + blocks[i - 1].second, address(blocks[i].first));
    for (const auto& [block, bytes] : blocks)
        pool.release(block, bytes);
}
