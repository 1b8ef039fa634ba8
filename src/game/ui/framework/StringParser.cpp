/*
 * Turns times, amounts, floats and dates into text. Times are first split by ToDuration(), and
 * whole numbers go through Digits(), which separates the sign so that grouping, padding and
 * shortening count digits only.
 */
#include "game/ui/framework/StringParser.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace fidgo {
namespace {

struct Duration {
    std::int64_t totalMilliseconds = 0;
    int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
};

Duration ToDuration(float t) {
    Duration d;
    // Rounding once, before the split, lets a carry reach every part: 59.9996 s becomes 60000 ms,
    // hence 1 minute and 0 seconds.
    const double rounded = std::round(static_cast<double>(t) * 1000.0);
    d.totalMilliseconds = rounded > 0 ? static_cast<std::int64_t>(rounded) : 0;
    d.milliseconds = static_cast<int>(d.totalMilliseconds % 1000);
    d.seconds = static_cast<int>(d.totalMilliseconds / 1000 % 60);
    d.minutes = static_cast<int>(d.totalMilliseconds / 60000 % 60);
    // Whole days drop out: 25 hours leave 1.
    d.hours = static_cast<int>(d.totalMilliseconds / 3600000 % 24);
    return d;
}

// The decimal digits of |n| and whether n is negative (int64's minimum included).
std::string Digits(std::int64_t n, bool& negative) {
    negative = n < 0;
    // Negating int64's minimum would overflow, so the two's complement is taken unsigned: for -5
    // the inverted bits are 4, plus 1 is 5.
    const std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
    return std::to_string(magnitude);
}

}  // namespace

std::string StringParser::GetTimeString(float t, bool isNeedMilli) {
    const Duration d = ToDuration(t);
    if (d.hours > 0) return fmt::format("{}h {:02}m {:02}s", d.hours, d.minutes, d.seconds);
    // Exactly 10000 ms still takes the hundredths form and reads "10:00".
    if (!isNeedMilli || d.totalMilliseconds > 10000) return fmt::format("{:02}:{:02}", d.minutes, d.seconds);
    return fmt::format("{:02}:{:02}", d.seconds, d.milliseconds / 10);
}

void StringParser::GetTime(float t, int& hours, int& minutes, int& seconds) {
    const Duration d = ToDuration(t);
    hours = d.hours;
    minutes = d.minutes;
    seconds = d.seconds;
}

std::string StringParser::GetMoneyStringFormat(std::int64_t money) {
    bool negative = false;
    const std::string digits = Digits(money, negative);
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: with seven digits, before
        // the second and the fifth.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

std::string StringParser::GetFloatFormat(float value) { return fmt::format("{:.1f}", value); }

std::string StringParser::GetOdometerStringFormat(std::int64_t curValue) {
    bool negative = false;
    std::string digits = Digits(curValue, negative);
    // The sign is not counted in the six: -42 gives "-000042".
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::string StringParser::GetPercentString(int maxLenght, float f) {
    std::string text = FloatText(f);
    // A negative maxLenght means no cut. With 3, 15.25 is cut to "15." and then loses its point.
    if (maxLenght >= 0 && text.size() > static_cast<std::size_t>(maxLenght)) text.resize(static_cast<std::size_t>(maxLenght));
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string StringParser::GetDate(std::chrono::system_clock::time_point newDate) {
    const std::time_t time = std::chrono::system_clock::to_time_t(newDate);
    std::tm parts{};
    // The date is that of the local time zone; tm_year counts from 1900 and tm_mon from 0.
    localtime_r(&time, &parts);
    return fmt::format("{:04}-{:02}-{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

std::string StringParser::GetShortMoneyFormat(std::int64_t money) {
    static constexpr const char* SUFFIXES = "KMBTQX";
    bool negative = false;
    const std::string digits = Digits(money, negative);
    // The power of ten of the first digit. For 12345 it is 4, so k is 1: two digits stand before
    // the point, one after it, and the suffix index is 0, "K".
    const int e = static_cast<int>(digits.size()) - 1;
    if (e < 3) return (negative ? "-" : "") + digits;
    const int k = e % 3;
    std::string out = negative ? "-" : "";
    out += digits.substr(0, static_cast<std::size_t>(k + 1));
    if (k < 2) {
        out += '.';
        out += digits.substr(static_cast<std::size_t>(k + 1), static_cast<std::size_t>(2 - k));
    }
    // An int64 has at most 19 digits, so the index ends at 18 / 3 - 1 = 5, the last letter.
    out += SUFFIXES[e / 3 - 1];
    return out;
}

std::string StringParser::Format(std::string_view pattern, std::string_view arg0) {
    static constexpr std::string_view FIRST = "{0}";
    std::string out;
    out.reserve(pattern.size() + arg0.size());
    std::size_t from = 0;
    // The search goes on in the pattern after each placeholder, so a "{0}" inside arg0 is left as
    // text.
    for (std::size_t at = pattern.find(FIRST); at != std::string_view::npos; at = pattern.find(FIRST, from)) {
        out.append(pattern.substr(from, at - from));
        out.append(arg0);
        from = at + FIRST.size();
    }
    out.append(pattern.substr(from));
    return out;
}

std::string StringParser::FloatText(float value) { return fmt::format("{}", value); }

}  // namespace fidgo
