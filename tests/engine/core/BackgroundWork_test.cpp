// Work done item by item on one worker: each result comes to its own item, in the order given, and
// an item that throws keeps its fault to itself.

#include "engine/core/BackgroundWork.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(EachInBackground, ResultsBelongToTheirItemsAndAFaultStaysWithItsItem) {
    std::vector<std::thread::id> workers;
    auto batch =
        eachInBackground(std::vector<std::string>{"a", "bad", "ccc", ""}, [&](const std::string& item) {
            workers.push_back(std::this_thread::get_id());
            if (item == "bad") throw std::runtime_error("bad item");
            return item.size();
        });
    ASSERT_EQ(batch.results.size(), 4u);
    EXPECT_EQ(batch.results[0].get(), 1u);
    EXPECT_THROW(batch.results[1].get(), std::runtime_error);
    EXPECT_EQ(batch.results[2].get(), 3u);
    EXPECT_EQ(batch.results[3].get(), 0u);
    batch.worker.wait();
    ASSERT_EQ(workers.size(), 4u);
    for (const std::thread::id id : workers)
        EXPECT_EQ(id, workers.front()) << "one worker for the whole list";
    EXPECT_NE(workers.front(), std::this_thread::get_id());
}

TEST(EachInBackground, DroppingTheBatchWaitsForItsWork) {
    std::atomic<int> done = 0;
    {
        auto batch = eachInBackground(std::vector<int>{1, 2, 3}, [&](int item) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done += item;
        });
    }
    EXPECT_EQ(done, 6) << "what the work reads may go once the batch is dropped";
}

} // namespace
} // namespace engine
