#pragma once
// The game's two analytics services.
//
// GameAnalytics follows progress: a level started, a level completed (with the level number and
// parameters) and custom events by name. EventAnalytics takes plain named events. Real versions
// append to the analytics log in the data folder (AnalyticsLog.h); AnalyticsRecorder keeps events
// in memory for tests. Calls are made on the main thread and never fail.

#include <map>
#include <string>
#include <string_view>

namespace engine {

using AnalyticsParams = std::map<std::string, std::string>;

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    // The player started the level with this number.
    virtual void levelStart(int level, const AnalyticsParams& params) = 0;
    // The player completed the level with this number.
    virtual void levelComplete(int level, const AnalyticsParams& params) = 0;
    // A custom event of the game ("tip_use_3").
    virtual void customEvent(std::string_view name) = 0;
};

class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;
    // A named event ("level_10").
    virtual void event(std::string_view name) = 0;
};

}  // namespace engine
