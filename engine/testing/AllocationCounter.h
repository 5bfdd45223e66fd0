#pragma once
// Counting the program's allocations, for the tests and benchmarks that show steady play allocates
// nothing. It replaces the global operator new and delete, so a program includes this header in
// exactly one of its source files.
//
//   {
//       engine::AllocationCounter counter;
//       ... frames of steady play ...
//       EXPECT_EQ(counter.count(), 0);
//   }

#include <atomic>
#include <cstdlib>
#include <new>

namespace engine {

namespace allocation_detail {
inline std::atomic<bool> counting{false};
inline std::atomic<long> counted{0};
}  // namespace allocation_detail

// Counts the allocations made (on any thread) while it lives; one at a time.
class AllocationCounter {
public:
    AllocationCounter() {
        allocation_detail::counted = 0;
        allocation_detail::counting = true;
    }
    ~AllocationCounter() { allocation_detail::counting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    [[nodiscard]] long count() const { return allocation_detail::counted.load(); }
};

}  // namespace engine

void* operator new(std::size_t size) {
    if (engine::allocation_detail::counting.load(std::memory_order_relaxed))
        engine::allocation_detail::counted.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC cannot see that these replace the global pair and warns about free() on new's memory.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
