#pragma once
// Routines: C++20 coroutines that wait across frames, owned by a component.
//
//   Routine blink(Eye& eye) {
//       co_await waitSeconds(2.0f);
//       eye.close();
//       co_await nextFrame();
//       co_await until([&] { return eye.ready(); });
//   }
//   component.startRoutine(blink(*this));
//
// A routine runs at once up to its first wait when it is started, and is resumed by the scene in
// frame step 6 of a later frame once its wait is over. It stops for good when its owner is deactivated
// or destroyed; its frame is freed then.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

using RoutineId = uint32_t;

class Routine {
public:
    struct promise_type {
        int framesToWait = 0;
        float secondsToWait = 0;
        std::function<bool()> condition;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs the routine up to its first wait; false when it finished without waiting.
    bool begin();
    // Advances the routine by one frame of `deltaTime` seconds; resumes it when its wait is over.
    // Returns false once it has finished.
    bool step(float deltaTime);
    [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }

private:
    Handle handle_ = nullptr;
};

struct NextFrame {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().framesToWait = frames; }
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().secondsToWait = seconds; }
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { h.promise().condition = std::move(condition); }
    void await_resume() const noexcept {}
};

// Waits until the next frame (or `frames` frames).
inline NextFrame nextFrame(int frames = 1) { return {frames}; }
// Waits for the given scene time.
inline WaitSeconds waitSeconds(float seconds) { return {seconds}; }
// Waits until the predicate is true; it is checked once per frame.
inline WaitUntil until(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine
