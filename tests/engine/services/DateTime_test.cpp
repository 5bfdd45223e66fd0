/*
 * Tests the date value itself: calendar fields, ticks, the 64-bit binary form, zone conversions,
 * arithmetic and ISO text. A value is a tick count plus a kind, and conversions consult the
 * process time zone when they are called. Tests that depend on the zone therefore hold a guard
 * while they convert, and some switch zones between encoding and decoding. Comparisons ignore the
 * kind, so it is checked separately where it matters.
 */
#include "TestSupport.h"
#include "engine/services/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* twoHoursEast = "EET-2";                          // POSIX sign: local = UTC + 2 h
constexpr const char* fiveHoursWest = "EST5";                          // local = UTC - 5 h
constexpr const char* easternEurope = "EET-2EEST,M3.5.0/3,M10.5.0/4";  // with daylight saving time

// Builds a value that the test expects to be valid. A refusal is recorded as a failure, but the
// test goes on with a default value, since a fatal assertion cannot be used in a function that
// returns something.
DateTime civil(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind) {
    auto value = DateTime::fromCivil(y, mo, d, h, mi, s, kind);
    EXPECT_TRUE(value.has_value());
    return value.value_or(DateTime{});
}

TEST(DateTime, CivilFieldsAndTicks) {
    DateTime t = civil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc);
    // There are ten million ticks in a second, counted from the start of year 1. The Unix epoch
    // lies at 621'355'968'000'000'000, and adding 784'887'151 seconds times 10'000'000 gives this
    // number.
    EXPECT_EQ(t.ticks(), 629'204'839'510'000'000);
    EXPECT_EQ(t.year(), 1994);
    EXPECT_EQ(t.month(), 11);
    EXPECT_EQ(t.day(), 15);
    EXPECT_EQ(t.hour(), 8);
    EXPECT_EQ(t.minute(), 12);
    EXPECT_EQ(t.second(), 31);
    EXPECT_EQ(t.dayOfWeek(), 2);  // Tuesday
    EXPECT_EQ(civil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::fromUnixSeconds(0).ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(t.unixSeconds(), 784'887'151);
    // The last whole second of 9999 plus 9'999'999 ticks is the final tick before the next second,
    // and so the upper end of the range.
    EXPECT_EQ(civil(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc).ticks() + 9'999'999, DateTime::maxTicks);
    EXPECT_EQ(civil(1, 1, 1, 0, 0, 0, DateTimeKind::Unspecified), DateTime::minValue());
    EXPECT_EQ(civil(2024, 2, 29, 0, 0, 0, DateTimeKind::Utc).dayOfWeek(), 4);  // leap day, a Thursday
}

// Each row breaks one limit: a day the month lacks, a zero or too large field, a negative hour, or
// a year outside 1 to 9999. Second 60 is refused too, so leap seconds cannot be expressed.
TEST(DateTime, ImpossibleCivilFieldsAreRefused) {
    struct Fields {
        int y, mo, d, h, mi, s;
    };
    const Fields impossible[] = {{2023, 2, 29, 0, 0, 0}, {2024, 2, 30, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
                                 {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0}, {2024, 1, 0, 0, 0, 0},
                                 {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
                                 {0, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, -1, 0, 0}};
    for (const Fields& f : impossible)
        EXPECT_FALSE(DateTime::fromCivil(f.y, f.mo, f.d, f.h, f.mi, f.s).has_value())
            << f.y << "-" << f.mo << "-" << f.d << " " << f.h << ":" << f.mi << ":" << f.s;
}

TEST(DateTime, BinaryFormOfEachKind) {
    // The local row needs this zone both when it is encoded and when it is decoded: 10:12:31 here
    // is 08:12:31 UTC, and those UTC ticks are what the binary form holds.
    test::TimeZoneGuard zone(twoHoursEast);
    struct Case {
        const char* name;
        DateTime value;
        std::int64_t binary;
    };
    // An unspecified value is stored as its bare ticks. UTC adds 2^62, so
    // 4'611'686'018'427'387'904 plus 629'204'839'510'000'000 gives the third number. The top bit
    // makes the local form negative.
    const Case cases[] = {
        {"minimum", DateTime::minValue(), 0},
        {"unspecified", civil(1994, 11, 15, 8, 12, 31, DateTimeKind::Unspecified), 629'204'839'510'000'000},
        {"utc: kind 1 in bits 62-63", civil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc),
         5'240'890'857'937'387'904},
        {"local: its UTC ticks with the top bit", civil(1994, 11, 15, 10, 12, 31, DateTimeKind::Local),
         -8'594'167'197'344'775'808},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toBinary(), c.binary) << c.name;
        auto decoded = DateTime::fromBinary(c.binary);
        ASSERT_TRUE(decoded.has_value()) << c.name;
        EXPECT_EQ(decoded->ticks(), c.value.ticks()) << c.name;
        EXPECT_EQ(decoded->kind(), c.value.kind()) << c.name;
    }
}

// The binary form of a local value stores the moment, not the clock reading. 10:00 at UTC+2 is
// 08:00 UTC, and decoding it at UTC-5 gives 03:00. The inner block ends the first zone before the
// second one starts.
TEST(DateTime, ALocalValueKeepsItsMomentWhenTheZoneChanges) {
    std::int64_t binary = 0;
    DateTime utcMoment;
    {
        test::TimeZoneGuard zone(twoHoursEast);
        DateTime local = civil(2024, 3, 1, 10, 0, 0, DateTimeKind::Local);
        utcMoment = local.toUniversalTime();
        binary = local.toBinary();
    }
    EXPECT_EQ(utcMoment, civil(2024, 3, 1, 8, 0, 0, DateTimeKind::Utc));
    test::TimeZoneGuard zone(fiveHoursWest);
    auto decoded = DateTime::fromBinary(binary);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->kind(), DateTimeKind::Local);
    EXPECT_EQ(decoded->hour(), 3) << "the wall clock follows the new zone";
    EXPECT_EQ(decoded->toUniversalTime(), utcMoment) << "the moment stays the same";
    EXPECT_EQ(decoded->toUniversalTime().kind(), DateTimeKind::Utc);
}

// 00:30 UTC falls in summer time (UTC+3) and 01:30 UTC in standard time (UTC+2), yet both read
// 03:30 locally. The clock fields alone cannot tell them apart, so a converted local value must
// also remember which pass it came from, and the binary form must keep that.
TEST(DateTime, BothPassesThroughTheRepeatedHourRoundTrip) {
    test::TimeZoneGuard zone(easternEurope);  // 2023-10-29: 04:00 summer time becomes 03:00 again
    for (int utcHour : {0, 1}) {
        DateTime utc = civil(2023, 10, 29, utcHour, 30, 0, DateTimeKind::Utc);
        DateTime local = utc.toLocalTime();
        EXPECT_EQ(local.hour(), 3);
        EXPECT_EQ(local.minute(), 30);
        EXPECT_EQ(local.toUniversalTime(), utc) << utcHour;
        auto decoded = DateTime::fromBinary(local.toBinary());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->toUniversalTime(), utc) << utcHour;
    }
    // Written as a wall-clock reading, the repeated time is taken as its second (standard time) pass.
    EXPECT_EQ(civil(2023, 10, 29, 3, 30, 0, DateTimeKind::Local).toUniversalTime(),
              civil(2023, 10, 29, 1, 30, 0, DateTimeKind::Utc));
    // The skipped hour of 2023-03-26 (03:00 became 04:00) is read with the standard offset.
    EXPECT_EQ(civil(2023, 3, 26, 3, 30, 0, DateTimeKind::Local).toUniversalTime(),
              civil(2023, 3, 26, 1, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(civil(2023, 7, 1, 12, 0, 0, DateTimeKind::Local).toUniversalTime().hour(), 9);  // summer: UTC+3
}

TEST(DateTime, ConversionsByKind) {
    test::TimeZoneGuard zone(twoHoursEast);
    DateTime unspecified = civil(2024, 5, 1, 12, 0, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(unspecified.toLocalTime().hour(), 14) << "unspecified is taken as UTC when made local";
    EXPECT_EQ(unspecified.toUniversalTime().hour(), 10) << "unspecified is taken as local when made UTC";
    // withKind() changes only the label and leaves the ticks alone, unlike the two conversions
    // above. Converting a value to the kind it already has must leave the ticks alone as well.
    DateTime utc = unspecified.withKind(DateTimeKind::Utc);
    EXPECT_EQ(utc.toUniversalTime().ticks(), utc.ticks());
    EXPECT_EQ(utc.toLocalTime().kind(), DateTimeKind::Local);
    DateTime local = unspecified.withKind(DateTimeKind::Local);
    EXPECT_EQ(local.toLocalTime().ticks(), local.ticks());
    EXPECT_EQ(local.toUniversalTime().toLocalTime().ticks(), local.ticks());
}

TEST(DateTime, NowAndUtcNowNameTheSameMoment) {
    test::TimeZoneGuard zone(fiveHoursWest);
    DateTime before = DateTime::utcNow();
    DateTime local = DateTime::now();
    DateTime after = DateTime::utcNow();
    EXPECT_EQ(before.kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // The local reading is turned back into UTC first, because a comparison of raw ticks would put
    // it five hours early. The two UTC readings then bracket it.
    EXPECT_GE(local.toUniversalTime(), before);
    EXPECT_LE(local.toUniversalTime(), after);
    // hoursBetween() subtracts ticks without regard to kind, so mixing kinds exposes the zone
    // offset. The tolerance of 0.01 hours allows 36 seconds between the readings.
    EXPECT_NEAR(hoursBetween(before, local), -5.0, 0.01) << "the local reading is five hours behind";
}

TEST(DateTime, SpansDifferencesAndComparisons) {
    DateTime last = civil(2024, 5, 1, 20, 0, 0, DateTimeKind::Local);
    EXPECT_DOUBLE_EQ(hoursBetween(last, last + TimeSpan::fromHours(17.9)), 17.9);
    EXPECT_DOUBLE_EQ(hoursBetween(last, last + TimeSpan::fromHours(18)), 18.0);
    EXPECT_DOUBLE_EQ(hoursBetween(last, last + TimeSpan::fromDays(2)), 48.0);
    // The result is the second argument minus the first, so swapping a later and an earlier value
    // gives a negative number.
    EXPECT_DOUBLE_EQ(hoursBetween(last + TimeSpan::fromMinutes(90), last), -1.5);
    EXPECT_EQ((last + TimeSpan::fromSeconds(30)).second(), 30);
    EXPECT_EQ(last - TimeSpan::fromHours(20), civil(2024, 5, 1, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ((last + TimeSpan::fromHours(5)).day(), 2);
    EXPECT_LT(last, last + TimeSpan{1});
    EXPECT_EQ(last, last.withKind(DateTimeKind::Utc)) << "comparisons look at the ticks only";
    EXPECT_EQ(DateTime::minValue() - TimeSpan::fromDays(1), DateTime::minValue()) << "saturates";
    // A plain 64-bit sum would overflow here, so the limit has to be applied without first forming
    // that sum.
    EXPECT_EQ(DateTime::maxValue() + TimeSpan{INT64_MAX}, DateTime::maxValue());
    EXPECT_GT(hoursBetween(DateTime::minValue(), civil(2024, 1, 1, 0, 0, 0, DateTimeKind::Local)), 48.0);
}

TEST(DateTime, IsoTextByKind) {
    test::TimeZoneGuard zone(twoHoursEast);
    // 1'234'567 ticks fill all seven fraction digits with different values, which would reveal a
    // lost or shifted digit.
    DateTime utc = civil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc) + TimeSpan{1234567};
    EXPECT_EQ(utc.toIsoString(), "1994-11-15T08:12:31.1234567Z");
    EXPECT_EQ(utc.toLocalTime().toIsoString(), "1994-11-15T10:12:31.1234567+02:00");
    EXPECT_EQ(utc.withKind(DateTimeKind::Unspecified).toIsoString(), "1994-11-15T08:12:31.1234567");
    // A half-hour zone checks the minutes of the offset: 08:12:31 less 5:30 is 02:42:31. The UTC
    // value made under the first zone can be reused, since the zone is applied only on conversion.
    test::TimeZoneGuard west("XXX5:30");
    EXPECT_EQ(utc.toLocalTime().toIsoString(), "1994-11-15T02:42:31.1234567-05:30");
}

TEST(DateTime, BinaryFormsOutsideTheCalendarAreRefusedOrClamped) {
    // The kind takes the top two bits, and the 62 bits left can hold more than maxTicks. Such a
    // surplus is refused for both UTC and unspecified values.
    std::int64_t utcKind = std::int64_t{1} << 62;
    EXPECT_FALSE(DateTime::fromBinary(utcKind | (DateTime::maxTicks + 1)).has_value());
    EXPECT_FALSE(DateTime::fromBinary(DateTime::maxTicks + 1).has_value());
    std::int64_t localMinimum;
    {
        test::TimeZoneGuard zone(twoHoursEast);
        // Midnight at the start of year 1, two hours east, lies two hours before tick 0 in UTC.
        // The binary form must still carry it, and decoding in the same zone gets back to 0.
        localMinimum = DateTime::minValue().withKind(DateTimeKind::Local).toBinary();
        EXPECT_LT(localMinimum, 0);
        EXPECT_EQ(DateTime::fromBinary(localMinimum)->ticks(), 0);
    }
    test::TimeZoneGuard zone(fiveHoursWest);  // two hours before year 1 UTC is seven before it here
    auto decoded = DateTime::fromBinary(localMinimum);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, DateTime::minValue());
}

}  // namespace
}  // namespace engine
