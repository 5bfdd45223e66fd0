#pragma once
// Reading and writing date-times as text, with English names and no dependence on the device's
// locale.
//
// parseDateTime reads the general forms people and servers write (case-insensitive names,
// surrounding spaces ignored):
//   ISO 8601      2024-05-01   2024-05-01T12:30   2024-05-01 12:30:45.1234567   ...Z   ...+02:00   ...-0530
//   numeric       05/01/2024   5/1/2024 12:30   05/01/2024 12:30:45   05/01/2024 1:30 PM   2024/05/01 12:30
//   named         Tue, 15 Nov 1994 08:12:31 GMT   15 November 1994   Nov 15, 1994 8:12 AM
// A text with a zone (Z, GMT, UTC or an offset) names a moment and reads as that moment in local
// time (local kind); a text without one reads as written (unspecified kind). A day name must match
// the date. Bare numbers ("0", "638400000000000000", "2024"), words alone and time-only texts are
// rejected.
//
// parseHttpDate reads exactly the fixed-length date of HTTP headers, "ddd, dd MMM yyyy HH:mm:ss GMT",
// as UTC and returns that moment in local time.

#include "engine/services/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A date-time in one of the general text forms above; nullopt when the text is none of them.
[[nodiscard]] std::optional<DateTime> parseDateTime(std::string_view text);

// "Tue, 15 Nov 1994 08:12:31 GMT" as a local value; nullopt for any other form, a day name that does
// not fit the date, or an impossible date or time.
[[nodiscard]] std::optional<DateTime> parseHttpDate(std::string_view text);

// The HTTP header form of a moment ("Tue, 15 Nov 1994 08:12:31 GMT"); local values are converted to UTC.
[[nodiscard]] std::string formatHttpDate(DateTime moment);

}  // namespace engine
