#pragma once
// Analytics written to a file: one JSON object per line, flushed line by line, appended to
// analytics.jsonl in the data folder. A line:
//   {"time":"2024-05-01T12:00:00.1234567Z","service":"game_analytics","event":"level_start",
//    "level":3,"params":{"version":"1"}}
// "service" is "game_analytics" or "event_analytics"; "level" appears on level events only;
// "event" is "level_start", "level_complete" or the name of a custom or named event.
// A file that cannot be written is logged once ("ANALYTICS: ...") and the events are dropped.

#include "engine/services/Analytics.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

namespace engine {

// The analytics log's file name inside the data folder.
inline constexpr const char* analyticsFileName = "analytics.jsonl";

class AnalyticsLog {
public:
    // Opens (appending) or creates the file.
    explicit AnalyticsLog(const std::filesystem::path& file);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // Appends one line stamped with the current UTC time.
    void append(std::string_view service, std::string_view event, std::optional<int> level,
                const AnalyticsParams& params);

private:
    std::mutex mutex_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failureLogged_ = false;
};

class FileGameAnalytics final : public GameAnalytics {
public:
    explicit FileGameAnalytics(AnalyticsLog& log) : log_(log) {}
    void levelStart(int level, const AnalyticsParams& params) override;
    void levelComplete(int level, const AnalyticsParams& params) override;
    void customEvent(std::string_view name) override;

private:
    AnalyticsLog& log_;
};

class FileEventAnalytics final : public EventAnalytics {
public:
    explicit FileEventAnalytics(AnalyticsLog& log) : log_(log) {}
    void event(std::string_view name) override;

private:
    AnalyticsLog& log_;
};

}  // namespace engine
