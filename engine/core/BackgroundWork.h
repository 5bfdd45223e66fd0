#pragma once
// Where the engine's background work runs (the atlas's decoding, the music's synthesis, templates
// prepared ahead): on a worker thread where the platform has threads, and where it has none (the
// browser build, which is made without them) at the first moment the result is asked for, on the
// caller's thread.

#include <cstddef>
#include <exception>
#include <future>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr std::launch kBackgroundLaunch = std::launch::deferred;
#else
inline constexpr std::launch kBackgroundLaunch = std::launch::async;
#endif

// Starts `work(args...)` in the background; its result is read with get().
template <class Work, class... Args>
[[nodiscard]] auto inBackground(Work&& work, Args&&... args) {
    return std::async(kBackgroundLaunch, std::forward<Work>(work), std::forward<Args>(args)...);
}

// Work done item by item in the background: results[i] is the work's result for the i-th item,
// ready as soon as that item is done. The worker's future waits for the worker when destroyed: keep
// it as long as what the work reads lives. Without threads there is no worker, and each result is
// made at the first moment it is asked for.
template <class Result>
struct BackgroundBatch {
    std::vector<std::future<Result>> results;
    std::future<void> worker;
};

// Runs `work(item)` for each item in turn on one worker: a long list costs the caller one thread's
// start, not one for each item, and the items are done in the order given (the most wanted first).
// A result that throws holds its exception; the items after it are still done.
template <class Item, class Work>
[[nodiscard]] auto eachInBackground(std::vector<Item> items, Work work) {
    using Result = std::invoke_result_t<Work&, const Item&>;
    static_assert(!std::is_void_v<Result>, "each item's work gives a result");
    BackgroundBatch<Result> batch;
    if constexpr (kBackgroundLaunch == std::launch::deferred) {
        for (Item& item : items)
            batch.results.push_back(
                std::async(std::launch::deferred, [work, item = std::move(item)] { return work(item); }));
    } else {
        std::vector<std::promise<Result>> promises(items.size());
        for (std::promise<Result>& promise : promises)
            batch.results.push_back(promise.get_future());
        batch.worker = std::async(std::launch::async, [items = std::move(items), work = std::move(work),
                                                       promises = std::move(promises)]() mutable {
            for (std::size_t i = 0; i < items.size(); ++i) {
                try {
                    promises[i].set_value(work(std::as_const(items[i])));
                } catch (...) {
                    promises[i].set_exception(std::current_exception());
                }
            }
        });
    }
    return batch;
}

} // namespace engine
