#include "engine/services/DateTime.h"

// Design notes
// - The calendar is the proleptic Gregorian one of <chrono> (year_month_day), valid for years
//   1..9999 like the ticks.
// - The device's zone is read through localtime_r, after tzset() so that a changed TZ is seen at
//   once. localtime_r answers "what is the offset at this UTC moment"; the reverse question (which
//   moment does this wall-clock reading name) has zero answers in the hour skipped when daylight
//   saving time starts and two in the hour repeated when it ends. We try the offsets in force a day
//   before and a day after: a skipped time takes the standard offset, a repeated time takes the
//   second pass unless the value remembers that it came from the first.

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
constexpr std::int64_t daysBeforeUnixEpoch = unixEpochTicks / TimeSpan::ticksPerDay;
constexpr std::uint64_t localMask = std::uint64_t{1} << 63;
constexpr std::uint64_t kindShift = 62;
constexpr std::uint64_t ticksMask = (std::uint64_t{1} << kindShift) - 1;
constexpr std::int64_t ticksCeiling = std::int64_t{1} << kindShift;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct ZoneReading {
    std::int64_t offsetSeconds = 0;
    bool daylight = false;
};

// The device zone's offset and daylight flag at a UTC moment given in Unix seconds.
ZoneReading zoneAtUtc(std::int64_t unixSeconds) {
    ::tzset();
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!::localtime_r(&t, &local)) return {};
    return {local.tm_gmtoff, local.tm_isdst > 0};
}

std::int64_t offsetTicksAtUtc(std::int64_t utcTicks) {
    std::int64_t seconds = floorDiv(utcTicks - unixEpochTicks, TimeSpan::ticksPerSecond);
    return zoneAtUtc(seconds).offsetSeconds * TimeSpan::ticksPerSecond;
}

// The UTC ticks of a local wall-clock reading (not clamped to the valid range).
std::int64_t localToUtcTicks(std::int64_t wallTicks, bool firstPassOfRepeatedTime) {
    std::int64_t wall = floorDiv(wallTicks - unixEpochTicks, TimeSpan::ticksPerSecond);
    constexpr std::int64_t day = 86'400;
    ZoneReading before = zoneAtUtc(wall - day);
    ZoneReading after = zoneAtUtc(wall + day);
    auto fits = [wall](const ZoneReading& z) {
        return zoneAtUtc(wall - z.offsetSeconds).offsetSeconds == z.offsetSeconds;
    };
    bool beforeFits = fits(before);
    bool afterFits = fits(after);
    std::int64_t offset;
    if (beforeFits && afterFits)
        offset = firstPassOfRepeatedTime ? before.offsetSeconds : after.offsetSeconds;
    else if (beforeFits)
        offset = before.offsetSeconds;
    else if (afterFits)
        offset = after.offsetSeconds;
    else  // a skipped time: the standard offset of the two
        offset = before.daylight && !after.daylight ? after.offsetSeconds : before.offsetSeconds;
    return wallTicks - offset * TimeSpan::ticksPerSecond;
}

std::int64_t clampTicks(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::maxTicks ? DateTime::maxTicks : ticks;
}

std::chrono::year_month_day civilDate(std::int64_t ticks) {
    auto days = std::chrono::days{ticks / TimeSpan::ticksPerDay - daysBeforeUnixEpoch};
    return std::chrono::year_month_day{std::chrono::sys_days{days}};
}

}  // namespace

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                        std::chrono::day{unsigned(day)}};
    if (month < 1 || day < 1 || !date.ok()) return std::nullopt;
    std::int64_t days = sys_days{date}.time_since_epoch().count() + daysBeforeUnixEpoch;
    std::int64_t ticks = days * TimeSpan::ticksPerDay + hour * TimeSpan::ticksPerHour +
                         minute * TimeSpan::ticksPerMinute + second * TimeSpan::ticksPerSecond;
    return DateTime{ticks, kind};
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) {
    return {unixEpochTicks + seconds * TimeSpan::ticksPerSecond, DateTimeKind::Utc};
}

DateTime DateTime::utcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return {unixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc};
}

DateTime DateTime::now() {
    return utcNow().toLocalTime();
}

int DateTime::year() const {
    return int(civilDate(ticks_).year());
}
int DateTime::month() const {
    return int(unsigned(civilDate(ticks_).month()));
}
int DateTime::day() const {
    return int(unsigned(civilDate(ticks_).day()));
}
int DateTime::hour() const {
    return int(ticks_ / TimeSpan::ticksPerHour % 24);
}
int DateTime::minute() const {
    return int(ticks_ / TimeSpan::ticksPerMinute % 60);
}
int DateTime::second() const {
    return int(ticks_ / TimeSpan::ticksPerSecond % 60);
}
int DateTime::dayOfWeek() const {
    return int((ticks_ / TimeSpan::ticksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

std::int64_t DateTime::unixSeconds() const {
    return floorDiv(ticks_ - unixEpochTicks, TimeSpan::ticksPerSecond);
}

DateTime DateTime::toUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return {clampTicks(localToUtcTicks(ticks_, firstPassOfRepeatedTime_)), DateTimeKind::Utc};
}

DateTime DateTime::toLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t wall = ticks_ + offsetTicksAtUtc(ticks_);
    DateTime local{clampTicks(wall), DateTimeKind::Local};
    local.firstPassOfRepeatedTime_ = wall == local.ticks_ && localToUtcTicks(wall, false) != ticks_;
    return local;
}

std::int64_t DateTime::toBinary() const {
    if (kind_ != DateTimeKind::Local)
        return static_cast<std::int64_t>(std::uint64_t(ticks_) | (std::uint64_t(kind_) << kindShift));
    std::int64_t stored = localToUtcTicks(ticks_, firstPassOfRepeatedTime_);
    if (stored < 0) stored += ticksCeiling;  // a moment just before 0001-01-01 UTC wraps within the 62 bits
    return static_cast<std::int64_t>(std::uint64_t(stored) | localMask);
}

std::optional<DateTime> DateTime::fromBinary(std::int64_t data) {
    auto bits = static_cast<std::uint64_t>(data);
    if ((bits & localMask) == 0) {
        auto ticks = static_cast<std::int64_t>(bits & ticksMask);
        if (ticks > maxTicks) return std::nullopt;
        return DateTime{ticks, static_cast<DateTimeKind>(bits >> kindShift)};
    }
    auto utc = static_cast<std::int64_t>(bits & ticksMask);
    if (utc > ticksCeiling - TimeSpan::ticksPerDay) utc -= ticksCeiling;  // undo the wrap of toBinary
    if (utc < -TimeSpan::ticksPerDay || utc > maxTicks + TimeSpan::ticksPerDay) return std::nullopt;
    std::int64_t wall = utc + offsetTicksAtUtc(clampTicks(utc));
    // A moment within a day of the calendar's ends may read outside it locally: keep the nearest end.
    DateTime local{clampTicks(wall), DateTimeKind::Local};
    local.firstPassOfRepeatedTime_ = wall == local.ticks_ && localToUtcTicks(wall, false) != utc;
    return local;
}

std::string DateTime::toIsoString() const {
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", year(), month(),
                               day(), hour(), minute(), second(), static_cast<long long>(subSecondTicks()));
    std::string out(text, std::size_t(length));
    if (kind_ == DateTimeKind::Utc) return out + 'Z';
    if (kind_ == DateTimeKind::Unspecified) return out;
    std::int64_t offsetMinutes =
        (ticks_ - localToUtcTicks(ticks_, firstPassOfRepeatedTime_)) / TimeSpan::ticksPerMinute;
    char sign = offsetMinutes < 0 ? '-' : '+';
    if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", sign, static_cast<long long>(offsetMinutes / 60),
                  static_cast<long long>(offsetMinutes % 60));
    return out + text;
}

DateTime operator+(DateTime t, TimeSpan span) {
    std::int64_t sum;
    if (__builtin_add_overflow(t.ticks_, span.ticks, &sum)) sum = span.ticks < 0 ? 0 : DateTime::maxTicks;
    return {sum, t.kind_};  // the constructor clamps; the result is a fresh wall-clock reading
}

}  // namespace engine
