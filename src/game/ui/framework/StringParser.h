#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace fidgo {

// The text formats the screens share.
class StringParser {
public:
    // The time t (seconds) rounded to the millisecond, halves away from zero (a negative time
    // reads as 0):
    //   with hours:                        "1h 05m 09s"
    //   not isNeedMilli, or above 10 s:    minutes and seconds, "02:05"
    //   10 s or less with isNeedMilli:     seconds and hundredths, "09:45"
    static std::string GetTimeString(float t, bool isNeedMilli);
    // The components of GetTimeString; hours is 0 unless positive.
    static void GetTime(float t, int& hours, int& minutes, int& seconds);
    // Digits grouped by three with single spaces: 1234567 gives "1 234 567"; 0 gives "0".
    static std::string GetMoneyStringFormat(std::int64_t money);
    // Fixed point with one decimal.
    static std::string GetFloatFormat(float value);
    // At least six digits, zero-padded: 0 gives "000000".
    static std::string GetOdometerStringFormat(std::int64_t curValue);
    // The float's shortest text cut to maxLenght characters, without a last ".".
    static std::string GetPercentString(int maxLenght, float f);
    static std::string GetPercentString(float f) { return GetPercentString(3, f); }
    // The date part as year-month-day.
    static std::string GetDate(std::chrono::system_clock::time_point newDate);

    // The short money format: below 1,000 the number itself; then three significant digits, cut
    // (not rounded), with a point where the digits need one and the letter of the thousands
    // power: K, M, B, T, Q, X (1000 gives "1.00K", 12345 "12.3K", 123456 "123K").
    static std::string GetShortMoneyFormat(std::int64_t money);

    // A localised pattern with its first argument: every "{0}" is replaced by `arg0`. Patterns
    // come from the text table, so nothing else in them is read as a format.
    static std::string Format(std::string_view pattern, std::string_view arg0);
    // The default text of a float: its shortest form that reads back the same ("15", "2.5").
    static std::string FloatText(float value);
};

}  // namespace fidgo
