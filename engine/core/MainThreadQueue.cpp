/*
 * Passes tasks between threads through a mutex-guarded vector that each drain empties by swapping.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // The lock is released by now, so a task may itself post.
    for (auto& task : batch) task();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
