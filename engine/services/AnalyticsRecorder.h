#pragma once
// Both analytics services in memory, for tests: every call is kept as an AnalyticsEvent.

#include "engine/services/Analytics.h"

#include <optional>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string service;  // "game_analytics" or "event_analytics", as in the file
    std::string event;    // "level_start", "level_complete" or the event's name
    std::optional<int> level;
    AnalyticsParams params;

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsRecorder final : public GameAnalytics, public EventAnalytics {
public:
    void levelStart(int level, const AnalyticsParams& params) override;
    void levelComplete(int level, const AnalyticsParams& params) override;
    void customEvent(std::string_view name) override;
    void event(std::string_view name) override;

    // Every event so far, oldest first.
    [[nodiscard]] const std::vector<AnalyticsEvent>& events() const { return events_; }
    // How many events named `event` were recorded (of either service).
    [[nodiscard]] int count(std::string_view event) const;
    void clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
