#pragma once
// Where the engine's background work runs (the atlas's decoding, the music's synthesis): on a worker
// thread where the platform has threads, and where it has none (the browser build, which is made
// without them) at the first moment the result is asked for, on the caller's thread.

#include <future>
#include <utility>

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

}  // namespace engine
