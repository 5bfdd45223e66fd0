/*
 * Turns analytics calls into JSON lines in one file. The two service classes add their service and
 * event names and pass the call to an AnalyticsLog they hold by reference, which has to outlive
 * them. append() builds the text before taking mutex_, so the lock covers only the file and the
 * failure flag.
 */
#include "engine/services/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/services/DateTime.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr std::string_view gameService = "game_analytics";
constexpr std::string_view eventService = "event_analytics";

}  // namespace

AnalyticsLog::AnalyticsLog(const std::filesystem::path& file) : path_(file) {
    file_ = std::fopen(file.c_str(), "a");
    if (!file_) {
        log("ANALYTICS: cannot open ", file.string(), " (", std::strerror(errno),
            "); events are not recorded");
        failureLogged_ = true;
    }
}

AnalyticsLog::~AnalyticsLog() {
    if (file_) std::fclose(file_);
}

void AnalyticsLog::append(std::string_view service, std::string_view event, std::optional<int> level,
                          const AnalyticsParams& params) {
    // The ordered variant keeps keys in the order they are set; the plain one would sort them.
    nlohmann::ordered_json line;
    line["time"] = DateTime::utcNow().toIsoString();
    line["service"] = service;
    line["event"] = event;
    if (level) line["level"] = *level;
    // Set explicitly so that an event without parameters still gets {}.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params)
        line["params"][name] = value;
    // Texts from outside may hold invalid UTF-8; replace it rather than lose the event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    if (!file_) return;
    // fputs may only fill the buffer, so a full disk can show first in fflush; both results count.
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        if (!failureLogged_)
            log("ANALYTICS: writing ", path_.string(), " failed (", std::strerror(errno), ")");
        failureLogged_ = true;
    }
}

void FileGameAnalytics::levelStart(int level, const AnalyticsParams& params) {
    log_.append(gameService, "level_start", level, params);
}

void FileGameAnalytics::levelComplete(int level, const AnalyticsParams& params) {
    log_.append(gameService, "level_complete", level, params);
}

void FileGameAnalytics::customEvent(std::string_view name) {
    // Without a level, append() leaves the key out.
    log_.append(gameService, name, std::nullopt, {});
}

void FileEventAnalytics::event(std::string_view name) {
    log_.append(eventService, name, std::nullopt, {});
}

}  // namespace engine
