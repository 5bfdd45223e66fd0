#pragma once
// Calendar date-times and time spans with 100 ns ticks, as the game stores and compares them.
//
// A DateTime is a tick count since 0001-01-01 00:00:00 (proleptic Gregorian calendar) plus a kind
// saying how to read it: Utc, Local (a wall-clock reading in the device's time zone) or
// Unspecified. Local/UTC conversions use the device's time zone as it is at the moment of the call
// (the TZ variable and the system zone database), so a change of zone is picked up at once.
//
// Comparisons and differences look at the ticks only, not at the kind: compare values of one kind.
// Arithmetic saturates at minValue()/maxValue() instead of overflowing.
//
// The binary form (toBinary/fromBinary) is a signed 64-bit number: bits 0-61 the ticks, bits 62-63
// the kind (0 unspecified, 1 UTC, 2 local). A local value is stored with the ticks of its UTC
// moment, so it decodes to the same moment in whatever zone the device is in by then.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A signed duration in 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr std::int64_t ticksPerMillisecond = 10'000;
    static constexpr std::int64_t ticksPerSecond = 1'000 * ticksPerMillisecond;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    [[nodiscard]] static constexpr TimeSpan fromDays(double days) { return fromUnits(days, ticksPerDay); }
    [[nodiscard]] static constexpr TimeSpan fromHours(double hours) { return fromUnits(hours, ticksPerHour); }
    [[nodiscard]] static constexpr TimeSpan fromMinutes(double m) { return fromUnits(m, ticksPerMinute); }
    [[nodiscard]] static constexpr TimeSpan fromSeconds(double s) { return fromUnits(s, ticksPerSecond); }

    [[nodiscard]] constexpr double totalDays() const { return double(ticks) / double(ticksPerDay); }
    [[nodiscard]] constexpr double totalHours() const { return double(ticks) / double(ticksPerHour); }
    [[nodiscard]] constexpr double totalSeconds() const { return double(ticks) / double(ticksPerSecond); }

    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    // Rounds to the nearest tick, so fromHours(18) is exactly 18 hours.
    static constexpr TimeSpan fromUnits(double value, std::int64_t unit) {
        double t = value * double(unit);
        return {static_cast<std::int64_t>(t < 0 ? t - 0.5 : t + 0.5)};
    }
};

class DateTime {
public:
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // The minimum date-time: 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // A value from its ticks (clamped to the valid range) and kind.
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
        : ticks_(ticks < 0          ? 0
                 : ticks > maxTicks ? maxTicks
                                    : ticks),
          kind_(kind) {}

    // A value from calendar fields; nullopt when a field is out of range (Feb 30, hour 24, ...).
    [[nodiscard]] static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0,
                                                           int minute = 0, int second = 0,
                                                           DateTimeKind kind = DateTimeKind::Unspecified);
    // The moment a Unix time (seconds since 1970-01-01 UTC) names, as a UTC value.
    [[nodiscard]] static DateTime fromUnixSeconds(std::int64_t seconds);

    [[nodiscard]] static constexpr DateTime minValue() { return {}; }
    [[nodiscard]] static constexpr DateTime maxValue() { return {maxTicks, DateTimeKind::Unspecified}; }
    // The device clock now, as local time.
    [[nodiscard]] static DateTime now();
    // The device clock now, as UTC.
    [[nodiscard]] static DateTime utcNow();

    [[nodiscard]] constexpr std::int64_t ticks() const { return ticks_; }
    [[nodiscard]] constexpr DateTimeKind kind() const { return kind_; }
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;  // 1..12
    [[nodiscard]] int day() const;    // 1..31
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] int second() const;
    [[nodiscard]] int dayOfWeek() const;  // 0 Sunday .. 6 Saturday
    // The ticks past the last whole second (0..9'999'999).
    [[nodiscard]] constexpr std::int64_t subSecondTicks() const { return ticks_ % TimeSpan::ticksPerSecond; }
    // Seconds since 1970-01-01 of these ticks, read as UTC (the kind is not looked at).
    [[nodiscard]] std::int64_t unixSeconds() const;

    // The same moment in UTC. Local values are converted with the zone's offset at that wall-clock
    // time; unspecified values are taken as local; UTC values are returned unchanged.
    [[nodiscard]] DateTime toUniversalTime() const;
    // The same moment in local time. Unspecified values are taken as UTC.
    [[nodiscard]] DateTime toLocalTime() const;
    // The same ticks with another kind, without any conversion.
    [[nodiscard]] constexpr DateTime withKind(DateTimeKind kind) const { return {ticks_, kind}; }

    // The signed 64-bit binary form described at the top of this file.
    [[nodiscard]] std::int64_t toBinary() const;
    // Decodes a binary form; nullopt when the ticks or the resulting local time are out of range.
    [[nodiscard]] static std::optional<DateTime> fromBinary(std::int64_t data);

    // "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for UTC, the zone offset ("+02:00") for local
    // and nothing for unspecified values; parseDateTime reads it back to the same moment.
    [[nodiscard]] std::string toIsoString() const;

    friend DateTime operator+(DateTime t, TimeSpan span);
    friend DateTime operator-(DateTime t, TimeSpan span) { return t + -span; }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks_ - b.ticks_}; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    // Set on a local value whose wall-clock reading occurs twice (the hour repeated when daylight
    // saving time ends) and which was made from the first pass, so it converts back to that moment.
    bool firstPassOfRepeatedTime_ = false;
};

// Hours, with fractions, from `from` to `to` (negative when `to` is earlier).
[[nodiscard]] inline double hoursBetween(DateTime from, DateTime to) {
    return (to - from).totalHours();
}

}  // namespace engine
