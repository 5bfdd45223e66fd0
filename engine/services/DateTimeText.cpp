/*
 * Turns date texts into DateTime values, leniently for free-form input and strictly for HTTP
 * dates, and writes HTTP dates. One Scanner moves over the text while small grammar functions read
 * from it and fill a Fields; toDateTime then checks the collected numbers and applies the zone. A
 * grammar function that fails may leave the cursor in the middle of its text, so a caller that
 * wants to try something else must go back to a mark first. Both parsers refuse text left over at
 * the end.
 */
#include "engine/services/DateTimeText.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

// The order matters: the index is compared with DateTime::dayOfWeek(), where Sunday is 0.
constexpr std::array<std::string_view, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> monthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};

// ASCII only and independent of the locale, so parsing gives the same result on every device.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// The index of a name given in full or by its first three letters; -1 when it is none of them.
template <std::size_t N>
int findName(const std::array<std::string_view, N>& names, std::string_view word, bool abbreviationOnly) {
    for (std::size_t i = 0; i < N; ++i) {
        // Comparing lengths too means "Sep" and "September" match but "Sept" does not, and an
        // empty word matches nothing.
        if (equalsIgnoreCase(word, names[i].substr(0, 3))) return int(i);
        if (!abbreviationOnly && equalsIgnoreCase(word, names[i])) return int(i);
    }
    return -1;
}

// `digits` counts leading zeros, so "05" is value 5 with 2 digits. numericDate needs it to
// recognise a year, timeOfDay to scale a fraction.
struct Number {
    int value = 0;
    int digits = 0;
};

// A cursor over the text; every read either consumes what it matched or leaves the cursor alone.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    [[nodiscard]] bool atEnd() const { return pos_ == text_.size(); }
    [[nodiscard]] std::size_t mark() const { return pos_; }
    void reset(std::size_t mark) { pos_ = mark; }

    bool spaces() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && isSpace(text_[pos_]))
            ++pos_;
        return pos_ > start;
    }
    bool literal(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    // The next char if it is one of `options`, consumed; 0 otherwise.
    char oneOf(std::string_view options) {
        if (pos_ < text_.size() && options.find(text_[pos_]) != std::string_view::npos) return text_[pos_++];
        return 0;
    }
    // A run of minDigits..maxDigits digits, not followed by another digit unless allowed.
    std::optional<Number> number(int minDigits, int maxDigits, bool moreDigitsMayFollow = false) {
        Number n;
        std::size_t start = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_]) && n.digits < maxDigits) {
            n.value = n.value * 10 + (text_[pos_++] - '0');
            ++n.digits;
        }
        // number(4, 4) on "20245" reads 2024, sees the 5 and puts everything back, so a long
        // number is never cut into a valid short one.
        if (n.digits < minDigits || (!moreDigitsMayFollow && pos_ < text_.size() && isDigit(text_[pos_]))) {
            pos_ = start;
            return std::nullopt;
        }
        return n;
    }
    std::string_view word() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && isLetter(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

private:
    // A view, not a copy: the text must outlive the scanner and the words it returns.
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Values are stored unchecked; fromCivil refuses bad ones later, including a month or day still at
// 0.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    int dayOfWeek = -1;                // -1: no day name given
    std::optional<int> offsetMinutes;  // set when the text names a zone
};

// Builds the value; a text with a zone becomes that moment in local time.
std::optional<DateTime> toDateTime(const Fields& f) {
    auto wall = DateTime::fromCivil(f.year, f.month, f.day, f.hour, f.minute, f.second);
    // A day name that does not belong to the date makes the whole text invalid.
    if (!wall || (f.dayOfWeek >= 0 && wall->dayOfWeek() != f.dayOfWeek)) return std::nullopt;
    DateTime value = *wall + TimeSpan{f.fractionTicks};
    if (!f.offsetMinutes) return value;
    // The offset is how far the zone is ahead of UTC, so it is subtracted: 12:00 with +02:00 is
    // 120 minutes and gives 10:00 UTC. Without a zone the value stays Unspecified.
    DateTime utc = (value - TimeSpan::fromMinutes(*f.offsetMinutes)).withKind(DateTimeKind::Utc);
    return utc.toLocalTime();
}

bool monthName(Scanner& s, Fields& f) {
    std::size_t m = s.mark();
    // findName's -1 becomes 0, which stands for "no month"; January becomes 1.
    f.month = findName(monthNames, s.word(), false) + 1;
    if (f.month == 0) s.reset(m);
    return f.month > 0;
}

bool year4(Scanner& s, Fields& f) {
    auto y = s.number(4, 4);
    if (y) f.year = y->value;
    return y.has_value();
}

// yyyy-M-d, yyyy/M/d, M/d/yyyy (also with '-' or '.'); sets isoDate for the yyyy-M-d form.
bool numericDate(Scanner& s, Fields& f, bool& isoDate) {
    auto first = s.number(1, 4);
    char separator = first ? s.oneOf("/-.") : 0;
    auto second = separator ? s.number(1, 2) : std::nullopt;
    // The same separator must come twice, so "2024-05/06" is refused.
    if (!second || !s.literal(separator)) return false;
    // Four digits mean the year comes first. Otherwise the month does: "5/6/2024" is May 6.
    if (first->digits == 4) {
        auto day = s.number(1, 2);
        if (!day) return false;
        f.year = first->value, f.month = second->value, f.day = day->value;
        isoDate = separator == '-';
        return true;
    }
    if (first->digits > 2 || !year4(s, f)) return false;
    f.month = first->value, f.day = second->value;
    return true;
}

// [Day[,]] d Month[,] yyyy  or  [Day[,]] Month d[,] yyyy
bool namedDate(Scanner& s, Fields& f) {
    std::size_t m = s.mark();
    f.dayOfWeek = findName(dayNames, s.word(), false);
    if (f.dayOfWeek < 0)
        s.reset(m);
    else {
        s.literal(',');
        s.spaces();
    }
    if (auto day = s.number(1, 2)) {
        f.day = day->value;
        s.spaces();
        if (!monthName(s, f)) return false;
    } else {
        if (!monthName(s, f) || !s.spaces()) return false;
        auto d = s.number(1, 2);
        if (!d) return false;
        f.day = d->value;
    }
    s.literal(',');
    // The comma is optional but the space before the year is not: "May 5,2024" is refused.
    return s.spaces() && year4(s, f);
}

// H:mm[:ss[.fffffff]] [AM|PM]
bool timeOfDay(Scanner& s, Fields& f) {
    auto hour = s.number(1, 2);
    if (!hour || !s.literal(':')) return false;
    auto minute = s.number(1, 2);
    if (!minute) return false;
    f.hour = hour->value, f.minute = minute->value;
    if (s.literal(':')) {
        auto second = s.number(1, 2);
        if (!second) return false;
        f.second = second->value;
        if (s.literal('.')) {
            auto fraction = s.number(1, 7);
            if (!fraction) return false;
            f.fractionTicks = fraction->value;
            // Pads to seven digits, since a tick is 100 ns: ".5" becomes 5'000'000 ticks, half a
            // second.
            for (int d = fraction->digits; d < 7; ++d)
                f.fractionTicks *= 10;
        }
    }
    std::size_t m = s.mark();
    s.spaces();
    std::string_view designator = s.word();
    bool am = equalsIgnoreCase(designator, "AM"), pm = equalsIgnoreCase(designator, "PM");
    if (!am && !pm) {
        // The word may be a zone such as "GMT", so it and the spaces before it are left for
        // zone().
        s.reset(m);
        return true;
    }
    if (f.hour < 1 || f.hour > 12) return false;
    // The remainder turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
    f.hour = f.hour % 12 + (pm ? 12 : 0);
    return true;
}

// +hh, +h, +hh:mm, +hhmm (or with '-'); nullopt when the text is none of them or out of range.
std::optional<int> offsetMinutes(Scanner& s) {
    char sign = s.oneOf("+-");
    if (!sign) return std::nullopt;
    // Two digits are tried first and more may follow, so "+0530" splits into 05 and 30, giving 330
    // minutes. "+5" falls to the one-digit read.
    auto hours = s.number(2, 2, true);
    if (!hours) hours = s.number(1, 1);
    if (!hours) return std::nullopt;
    int minutes = 0;
    bool colon = s.literal(':');
    if (auto mm = s.number(2, 2))
        minutes = mm->value;
    else if (colon)
        return std::nullopt;
    if (hours->value > 14 || minutes > 59) return std::nullopt;
    return (sign == '-' ? -1 : 1) * (hours->value * 60 + minutes);
}

// Z | GMT | UTC | an offset; on no match nothing is consumed.
bool zone(Scanner& s, Fields& f) {
    std::size_t m = s.mark();
    if (auto offset = offsetMinutes(s)) {
        f.offsetMinutes = offset;
        return true;
    }
    // offsetMinutes may have consumed a sign or digits before it failed.
    s.reset(m);
    std::string_view name = s.word();
    if (equalsIgnoreCase(name, "Z") || equalsIgnoreCase(name, "GMT") || equalsIgnoreCase(name, "UTC")) {
        f.offsetMinutes = 0;
        return true;
    }
    s.reset(m);
    return false;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<DateTime> parseDateTime(std::string_view text) {
    Scanner s(trimmed(text));
    Fields f;
    bool isoDate = false;
    if (!numericDate(s, f, isoDate)) {
        s.reset(0);
        f = Fields{};
        if (!namedDate(s, f)) return std::nullopt;
    }
    std::size_t afterDate = s.mark();
    // The time is read into a copy, so a failed attempt leaves no half-filled hour in `f`.
    Fields withTime = f;
    if (isoDate && s.literal('T')) {
        // After a 'T' a time is required; after a space it is not, because a zone may follow the
        // date directly, as in "2024-05-06 GMT".
        if (!timeOfDay(s, withTime)) return std::nullopt;
        f = withTime;
    } else if (s.spaces() && timeOfDay(s, withTime)) {
        f = withTime;
    } else {
        s.reset(afterDate);
    }
    s.spaces();
    // The result can be ignored: an unknown zone name stays unread and fails the atEnd test.
    zone(s, f);
    if (!s.atEnd()) return std::nullopt;
    return toDateTime(f);
}

// Expects the form "Mon, 06 May 2024 10:00:00 GMT" with single spaces and two-digit fields;
// nothing is trimmed. The result is in local time, as toDateTime converts it.
std::optional<DateTime> parseHttpDate(std::string_view text) {
    Scanner s(text);
    Fields f;
    std::string_view dayName = s.word();
    f.dayOfWeek = dayName.size() == 3 ? findName(dayNames, dayName, true) : -1;
    if (f.dayOfWeek < 0 || !s.literal(',') || !s.literal(' ')) return std::nullopt;
    auto day = s.number(2, 2);
    if (!day || !s.literal(' ')) return std::nullopt;
    std::string_view month = s.word();
    f.day = day->value;
    f.month = month.size() == 3 ? findName(monthNames, month, true) + 1 : 0;
    if (f.month == 0 || !s.literal(' ') || !year4(s, f) || !s.literal(' ')) return std::nullopt;
    auto hour = s.number(2, 2);
    // Each part is read only if the one before it was, so testing `second` covers all three.
    auto minute = hour && s.literal(':') ? s.number(2, 2) : std::nullopt;
    auto second = minute && s.literal(':') ? s.number(2, 2) : std::nullopt;
    if (!second || !s.literal(' ') || s.word() != "GMT" || !s.atEnd()) return std::nullopt;
    f.hour = hour->value, f.minute = minute->value, f.second = second->value;
    f.offsetMinutes = 0;
    return toDateTime(f);
}

std::string formatHttpDate(DateTime moment) {
    // Only Local values are converted; an Unspecified one is printed as if it were UTC, whereas
    // toUniversalTime would take it as local.
    DateTime utc = moment.kind() == DateTimeKind::Local ? moment.toUniversalTime() : moment;
    char text[40];
    // The names come from the tables above, cut to three letters, so the locale cannot change
    // them. Fractions of a second are dropped.
    std::snprintf(text, sizeof text, "%.3s, %02d %.3s %04d %02d:%02d:%02d GMT",
                  dayNames[std::size_t(utc.dayOfWeek())].data(), utc.day(),
                  monthNames[std::size_t(utc.month() - 1)].data(), utc.year(), utc.hour(), utc.minute(),
                  utc.second());
    return text;
}

}  // namespace engine
