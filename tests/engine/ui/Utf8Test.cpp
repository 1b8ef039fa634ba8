#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

namespace ui_test {
namespace {

using engine::Utf8;

TEST(Utf8Test, MalformedSequencesNeverPassAndBoundariesStayOnCodePoints) {
    struct Case {
        const char* input;
        const char* sanitized;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xD0\x81\xD0\xB6", "\xD0\x81\xD0\xB6"},        // Ёж
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},      // an emoji
        {"a\x80z", "az"},                                // stray continuation byte
        {"\xC0\xAF", ""},                                // overlong '/'
        {"\xE0\x80\xAF", ""},                            // overlong in three bytes
        {"\xED\xA0\x80x", "x"},                          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", ""},                        // past U+10FFFF
        {"\xE2\x82", ""},                                // cut at the end
        {"\xE2\x82\xE2\x82\xAC", "\xE2\x82\xAC"},        // cut, then a whole euro sign
    };
    for (const Case& test : cases) EXPECT_EQ(Utf8::Sanitize(test.input), test.sanitized) << test.input;

    const std::string text = "a\xD0\x81\xF0\x9F\x98\x80";  // a, Ё, emoji
    EXPECT_EQ(Utf8::Length(text), 3u);
    EXPECT_EQ(Utf8::OffsetOf(text, 2), 3u);
    EXPECT_EQ(Utf8::OffsetOf(text, 9), text.size());
    EXPECT_EQ(Utf8::Next(text, 1), 3u);
    EXPECT_EQ(Utf8::Previous(text, text.size()), 3u);
    EXPECT_EQ(Utf8::Previous(text, 0), 0u);
    std::string encoded;
    for (char32_t cp : {U'a', U'Ё', U'€', U'😀'}) Utf8::Append(encoded, cp);
    EXPECT_EQ(encoded, "a\xD0\x81\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace ui_test
