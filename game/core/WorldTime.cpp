/*
 * Turns an HTTP answer into a date-time. The scene overload only finds the client and the address;
 * the other sends the request and checks the answer, its header and the header's form in turn. A
 * step that fails goes through fail() and returns, so one answer calls the callback at most once,
 * and the caller knows failure by the minimum value.
 */
#include "game/core/WorldTime.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/DateTimeText.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"

#include <utility>

namespace game {
namespace {

void fail(const WorldTime::Callback& callback, const std::string& why) {
    engine::log("GetNetTime error", why);
    // An empty std::function throws when called, so a caller may pass none and still get the log
    // line.
    if (callback) callback(engine::DateTime::minValue());
}

}  // namespace

void WorldTime::GetNetTime(engine::HttpClient* client, const std::string& address, Callback callback) {
    if (!client) {
        fail(callback, "no HTTP client");
        return;
    }
    // The callback moves into the handler because the answer arrives after this function has
    // returned.
    client->get({address, {}}, [callback = std::move(callback)](const engine::HttpResponse& response) {
        if (!response.succeeded()) {
            fail(callback, response.failureText());
            return;
        }
        const std::optional<std::string> header = response.headers.find("date");
        if (!header) {
            fail(callback, "the answer has no date header");
            return;
        }
        const std::optional<engine::DateTime> now = engine::parseHttpDate(*header);
        if (!now) {
            fail(callback,
                 "the date header '" + *header + "' is not of the form ddd, dd MMM yyyy HH:mm:ss GMT");
            return;
        }
        if (callback) callback(*now);
    });
}

void WorldTime::GetNetTime(const engine::Scene& scene, Callback callback) {
    const engine::Settings* settings = scene.system<engine::Settings>();
    // A scene without settings falls back to the address a default-constructed Settings holds.
    const std::string address = settings ? settings->timeSource : engine::Settings{}.timeSource;
    GetNetTime(scene.system<engine::HttpClient>(), address, std::move(callback));
}

bool WorldTime::ParseTime(const std::string& value, engine::DateTime& dateTime) {
    const std::optional<engine::DateTime> parsed = engine::parseDateTime(value);
    // The output is overwritten on failure too, so a default placed there beforehand is lost.
    dateTime = parsed.value_or(engine::DateTime::minValue());
    return parsed.has_value();
}

}  // namespace game
