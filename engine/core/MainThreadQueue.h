#pragma once
// Work posted from other threads (HTTP replies, advert events) to run on the main thread.
// The frame loop drains the queue at the start of each frame; posting is safe from any thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Queues a task; it runs during the next drain() on the main thread.
    void post(std::function<void()> task);
    // Runs every task queued before the call, in posting order. Tasks posted while draining wait for
    // the next drain, so a task that re-posts itself cannot stall a frame.
    void drain();
    // Tasks waiting to run.
    [[nodiscard]] size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
