#pragma once
// WorldTime: the network time, read from the date header of the time source's answer rather than
// from the device clock (the daily bonus must not be moved by turning the clock forward).
//
// The request runs in the background through the engine's HTTP client, with the time-outs of the
// build's settings; its callback comes back on the main thread in a later frame, so the frame that
// asks never waits for the network. Any failure writes one log line, "GetNetTime error" followed
// by what went wrong, and hands the minimum date-time to the callback.

#include "engine/services/DateTime.h"

#include <functional>
#include <string>

namespace engine {
class HttpClient;
class Scene;
}  // namespace engine

namespace game {

class WorldTime {
public:
    using Callback = std::function<void(const engine::DateTime& now)>;

    // GETs `address` with `client` and passes the moment of its "date" header, in local time, to
    // callback (the minimum date-time on failure). Without a client the failure is reported at once.
    static void GetNetTime(engine::HttpClient* client, const std::string& address, Callback callback);
    // The same through the scene's HTTP client and the time source address of its settings.
    static void GetNetTime(const engine::Scene& scene, Callback callback);
    // Reads a date-time written as text in a general form; false (and the minimum) when it is none.
    [[nodiscard]] static bool ParseTime(const std::string& value, engine::DateTime& dateTime);
};

}  // namespace game
