/*
 * Pins down which date texts are read, which are refused, and how HTTP dates are written. Tables
 * of texts go through parseDateTime() and the stricter parseHttpDate(), and results are compared
 * as ISO text, which shows the clock reading and the kind together. The fixture holds the zone at
 * UTC+2 for the length of each test, and the expected local values depend on it. Round trips then
 * check that writing and reading agree.
 */
#include "TestSupport.h"
#include "engine/services/DateTimeText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// All cases run two hours east of UTC, so that texts with a zone show their conversion.
class DateTimeTextTest : public ::testing::Test {
protected:
    test::TimeZoneGuard zone{"UTC-2"};  // POSIX sign: local = UTC + 2 h
};

struct Accepted {
    const char* text;
    const char* iso;  // toIsoString() of the result: the offset shows a local value, none an unspecified one
};

// A text without a zone keeps its clock reading and stays unspecified; one with a zone is
// converted to local time. For example, 12:30:45+05:00 is 07:30:45 UTC, which reads 09:30:45+02:00
// here, and 12:30:45-0530 is 18:00:45 UTC, so 20:00:45. Slashed dates that begin with the month
// are read month first, so 05/01/2024 is the first of May.
TEST_F(DateTimeTextTest, GeneralFormsThatAreRead) {
    const Accepted cases[] = {
        {"2024-05-01", "2024-05-01T00:00:00.0000000"},
        {"2024-05-01T12:30", "2024-05-01T12:30:00.0000000"},
        {"2024-5-1 12:30:45.5", "2024-05-01T12:30:45.5000000"},
        {"2024-05-01T12:30:45Z", "2024-05-01T14:30:45.0000000+02:00"},
        {"2024-05-01T12:30:45+05:00", "2024-05-01T09:30:45.0000000+02:00"},
        {"2024-05-01T12:30:45-0530", "2024-05-01T20:00:45.0000000+02:00"},
        {"2024-05-01T12:30:45.1234567+02", "2024-05-01T12:30:45.1234567+02:00"},
        {"05/01/2024", "2024-05-01T00:00:00.0000000"},
        {"5/1/2024 12:30", "2024-05-01T12:30:00.0000000"},
        {"05/01/2024 12:30:45", "2024-05-01T12:30:45.0000000"},
        {"05/01/2024 1:30 PM", "2024-05-01T13:30:00.0000000"},
        {"05/01/2024 12:00:00 am", "2024-05-01T00:00:00.0000000"},
        {"2024/05/01 23:59:59", "2024-05-01T23:59:59.0000000"},
        {"Tue, 15 Nov 1994 08:12:31 GMT", "1994-11-15T10:12:31.0000000+02:00"},
        {"15 November 1994", "1994-11-15T00:00:00.0000000"},
        {"Nov 15, 1994 8:12 AM", "1994-11-15T08:12:00.0000000"},
        {"Tuesday, 15 November 1994 08:12:31", "1994-11-15T08:12:31.0000000"},
        {"29 feb 2024 06:00 UTC", "2024-02-29T08:00:00.0000000+02:00"},
        {"  2024-05-01 12:30  ", "2024-05-01T12:30:00.0000000"},
    };
    for (const Accepted& c : cases) {
        auto value = parseDateTime(c.text);
        // The assertion ends the test on an unread text, before the empty optional could be
        // dereferenced.
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->toIsoString(), c.iso) << c.text;
    }
}

// Near misses matter most here: bare numbers, a lone weekday or month, two-digit years, an offset
// of 15 hours, eight fraction digits, and trailing words after a valid date. A weekday must also
// match its date: 15 November 1994 was a Tuesday, so "Mon" is refused.
TEST_F(DateTimeTextTest, TextsThatAreNotDatesAreRejected) {
    const char* cases[] = {
        "",
        "   ",
        "0",
        "-8594167197344775808",
        "638448768000000000",
        "2024",
        "abc",
        "Tuesday",
        "November",
        "GMT",
        "12:30",
        "2024-13-01",
        "2023-02-29",
        "02/30/2024",
        "13/01/2024",
        "05/01/24",
        "2024-05-01T",
        "2024-05-01T25:00",
        "2024-05-01T12:60",
        "2024-05-01 12:30 tomorrow",
        "2024-05-01T12:30+15:00",
        "05/01/2024 13:00 PM",
        "05/01/2024 0:30 AM",
        "1994-11-15T08:12:31.12345678Z",
        "Mon, 15 Nov 1994 08:12:31 GMT",
        "2024-05-01T12:30Z junk",
    };
    for (const char* text : cases)
        EXPECT_FALSE(parseDateTime(text).has_value()) << '"' << text << '"';
}

TEST_F(DateTimeTextTest, IsoTextReadsBackToTheSameMoment) {
    // Seven ticks are 0.0000007 seconds, so the last of the seven fraction digits has to survive
    // the round trip.
    DateTime utc = *DateTime::fromCivil(2031, 7, 9, 23, 5, 1, DateTimeKind::Utc) + TimeSpan{7};
    for (DateTime value : {utc, utc.toLocalTime(), utc.withKind(DateTimeKind::Unspecified)}) {
        auto back = parseDateTime(value.toIsoString());
        ASSERT_TRUE(back.has_value()) << value.toIsoString();
        EXPECT_EQ(back->toUniversalTime(), value.toUniversalTime()) << value.toIsoString();
        // Only specified against unspecified is compared, because a text ending in Z comes back as
        // a local value, not as UTC.
        EXPECT_EQ(back->kind() == DateTimeKind::Unspecified, value.kind() == DateTimeKind::Unspecified);
    }
}

TEST_F(DateTimeTextTest, HttpDateIsReadAsUtcAndGivenInLocalTime) {
    auto value = parseHttpDate("Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->kind(), DateTimeKind::Local);
    EXPECT_EQ(value->toIsoString(), "1994-11-15T10:12:31.0000000+02:00");
    // Two hours east of UTC this moment has already passed midnight, so the day and the month
    // change too: 29 February 23:59:59 becomes 1 March 01:59:59.
    EXPECT_EQ(parseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT")->toIsoString(),
              "2024-03-01T01:59:59.0000000+02:00");
    EXPECT_EQ(parseHttpDate("Sat, 01 Jan 2000 00:00:00 GMT")->toUniversalTime(),
              *DateTime::fromCivil(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc));
}

// The layout is fixed to the character: a two-digit day and hour, short names, single spaces, and
// GMT as the only zone. Several of these texts, such as the one with a full month name, would be
// acceptable to the general parser.
TEST_F(DateTimeTextTest, HttpDateInAnyOtherFormIsRejected) {
    const char* cases[] = {
        "Tue, 15 Nov 1994 08:12:31",
        "Tue, 15 Nov 1994 08:12:31 UTC",
        "Tue, 15 Nov 1994 08:12:31 +0000",
        "Mon, 15 Nov 1994 08:12:31 GMT",
        "Tuesday, 15-Nov-94 08:12:31 GMT",
        "Tue Nov 15 08:12:31 1994",
        "Tue, 5 Nov 1994 08:12:31 GMT",
        "Tue, 15 Nov 1994 8:12:31 GMT",
        " Tue, 15 Nov 1994 08:12:31 GMT",
        "Tue, 15 Nov 1994 08:12:31 GMT ",
        "Thu, 31 Nov 1994 08:12:31 GMT",
        "Tue, 15 Nov 1994 24:00:00 GMT",
        "Tue, 15 Nov 1994 08:12:60 GMT",
        "Tue, 15 Nov 1994 08:12:31 GMTX",
        "Tue, 15 November 1994 08:12:31 GMT",
        "1994-11-15T08:12:31Z",
        "",
        "Tue,15 Nov 1994 08:12:31 GMT",
    };
    for (const char* text : cases)
        EXPECT_FALSE(parseHttpDate(text).has_value()) << '"' << text << '"';
}

TEST_F(DateTimeTextTest, HttpDateIsWrittenInUtc) {
    DateTime utc = *DateTime::fromCivil(1994, 11, 15, 8, 12, 31, DateTimeKind::Utc);
    EXPECT_EQ(formatHttpDate(utc), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(formatHttpDate(utc.toLocalTime()), "Tue, 15 Nov 1994 08:12:31 GMT");
    // Steps of 37 days move the weekday by two each time and cross month and year ends, while the
    // added minutes vary the clock. Day 37 adds 481 minutes and gives Thu, 22 Dec 1994 16:13:31.
    // The moments are whole seconds, since the HTTP form has no fraction to carry more.
    for (int day = 0; day < 400; day += 37) {
        DateTime moment = utc + TimeSpan::fromDays(day) + TimeSpan::fromMinutes(day * 13);
        auto back = parseHttpDate(formatHttpDate(moment));
        ASSERT_TRUE(back.has_value()) << formatHttpDate(moment);
        EXPECT_EQ(back->toUniversalTime(), moment);
    }
}

}  // namespace
}  // namespace engine
