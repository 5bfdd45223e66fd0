#pragma once
// FileWatch: notices that a file on disk changed, by looking at its modification time and size each
// time it is asked. An editor may write a file in several steps; a change is reported only once the
// file has looked the same for `settle`, so a half-written file is not read. A file that disappears
// and comes back counts as a change; a missing file is never reported by itself.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

class FileWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Takes the file's present state as seen (no change is reported for it).
    explicit FileWatch(std::filesystem::path file, Clock::duration settle = std::chrono::milliseconds(150));

    // True once for each change that has settled by `now`.
    [[nodiscard]] bool changed(Clock::time_point now = Clock::now());
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type written{};
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    [[nodiscard]] Stamp look() const;

    std::filesystem::path file_;
    Clock::duration settle_;
    Stamp seen_;                   // the state last reported (or the first one)
    std::optional<Stamp> pending_; // a different state, waiting to settle
    Clock::time_point pendingSince_{};
};

} // namespace engine
