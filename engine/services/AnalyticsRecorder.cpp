/*
 * Keeps the calls of both services in one list, in call order and under the service names the file
 * version writes, so tests can compare whole events or count them by name.
 */
#include "engine/services/AnalyticsRecorder.h"

#include <algorithm>

namespace engine {

void AnalyticsRecorder::levelStart(int level, const AnalyticsParams& params) {
    events_.push_back({"game_analytics", "level_start", level, params});
}

void AnalyticsRecorder::levelComplete(int level, const AnalyticsParams& params) {
    events_.push_back({"game_analytics", "level_complete", level, params});
}

void AnalyticsRecorder::customEvent(std::string_view name) {
    events_.push_back({"game_analytics", std::string(name), std::nullopt, {}});
}

void AnalyticsRecorder::event(std::string_view name) {
    events_.push_back({"event_analytics", std::string(name), std::nullopt, {}});
}

// Matches the whole name: "level_start" counts starts of every level, whatever its number.
int AnalyticsRecorder::count(std::string_view event) const {
    return int(std::count_if(events_.begin(), events_.end(),
                             [&](const AnalyticsEvent& e) { return e.event == event; }));
}

}  // namespace engine
