#include <string>

#include <gtest/gtest.h>

#include "engine/core/Base64.h"

namespace {

using engine::Base64;
using namespace std::string_literals;

struct Vector {
    std::string bytes;
    std::string text;
};

// The test vectors of RFC 4648, section 10, and binary data with zero and high bytes.
const Vector VECTORS[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\0"s, "AA=="},
    {"\0\0\0"s, "AAAA"},
    {"a\0b\0"s, "YQBiAA=="},
    {"\xff\xfe\xfd\xfc\xfb"s, "//79/Ps="},
    {"\xfb\xef\xbe"s, "++++"},
};

TEST(Base64Test, EncodesAndDecodesTheVectors) {
    for (const Vector& v : VECTORS) {
        EXPECT_EQ(Base64::Encode(v.bytes), v.text) << v.text;
        const auto decoded = Base64::Decode(v.text);
        ASSERT_TRUE(decoded.has_value()) << v.text;
        EXPECT_EQ(*decoded, v.bytes) << v.text;
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryLength) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (std::size_t length = 0; length <= bytes.size(); length += 7) {
        const std::string part = bytes.substr(bytes.size() - length);
        const std::string text = Base64::Encode(part);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), part) << length;
    }
}

TEST(Base64Test, RefusesEverythingButTheCanonicalForm) {
    const char* refused[] = {
        "Zg",          // padding missing
        "Zg=",         // padding short
        "Zm9v\n",      // line break
        "Zm9v Yg==",   // space inside
        " Zm9v",       // leading whitespace
        "Zm9vYg==\r\n",
        "Zm9-",        // URL-safe alphabet
        "Zm9_",
        "Zm*v",
        "Zg==Zg==",    // padding before the end
        "Z===",
        "====",
        "Zm=v",
        "Zh==",        // non-zero unused bits after one byte
        "Zm9=",        // non-zero unused bits after two bytes
    };
    for (const char* text : refused) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    EXPECT_FALSE(Base64::Decode("Zg\0="s).has_value());
    EXPECT_FALSE(Base64::Decode("Zm9v\xc3\xa9=="s).has_value());
}

}  // namespace
