#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/WebAddress.h"
#include "support/LogCapture.h"

namespace {

using engine::WebAddress;
using namespace std::string_literals;

TEST(WebAddressTest, RefusesWhatIsNotAPlainHttpsAddress) {
    const std::string refused[] = {
        "",
        "https://",
        "http://fidgoarena.games/",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "https//fidgoarena.games",
        "https://trusted.games@evil.example/",
        "https://user:pass@fidgoarena.games/",
        "https://fidgoarena.games:8443/",
        "https://fidgoarena.games\0.evil.example/"s,
        "https://fidgoarena.games/\0"s,
        "https://fidgoarena.games/a b",
        "https://fidgoarena.games/\t",
        "https://fidgoarena.games/\x1b[31m",
        "https://fidgoarena.games/\xe2\x80\xae" "gnp.exe",  // right-to-left override
        "https://fidgoarena.games/\xe2\x80\xa8",             // line separator
        "https://fidgoarena.games/\xff",
        "https://f\xc3\xaf" "dgoarena.games/",
        "https://-fidgoarena.games/",
        "https://fidgoarena-.games/",
        "https://fidgoarena..games/",
        "https://.fidgoarena.games/",
        "https://fidgoarena.games./",
        "https://localhost/",
        "https://localhost.localdomain/",
        "https://127.0.0.1/",
        "https://2130706433/",
        "https://0x7f.0.0.1/",
        "https://[::1]/",
        "https://" + std::string(64, 'a') + ".games/",
        "https://fidgoarena.games/" + std::string(WebAddress::MAX_LENGTH, 'a'),
        "https://fidgoarena.games/a%2",
        "https://fidgoarena.games/a%zz",
        "https://fidgoarena.games/$(reboot)",
        "https://fidgoarena.games/`id`",
        "https://fidgoarena.games/a;b|c",
        "https://fidgoarena.games/\"><script>",
        "https://fidgoarena.games\\@evil.example/",
    };
    for (const std::string& text : refused) EXPECT_FALSE(WebAddress::Parse(text)) << testing::PrintToString(text);
}

TEST(WebAddressTest, ReadsAPlainAddressInItsOwnForm) {
    const struct {
        const char* text;
        const char* host;
        const char* opened;
    } cases[] = {
        {"https://fidgoarena.games/privacy", "fidgoarena.games", "https://fidgoarena.games/privacy"},
        {"HTTPS://FidgoArena.Games/Privacy", "fidgoarena.games", "https://fidgoarena.games/Privacy"},
        {"https://fidgoarena.games", "fidgoarena.games", "https://fidgoarena.games"},
        {"https://xn--80ak6aa92e.com/?lang=ru&x=1#top", "xn--80ak6aa92e.com", "https://xn--80ak6aa92e.com/?lang=ru&x=1#top"},
        {"https://a-b.c-d.games/%7Euser/a_b.html", "a-b.c-d.games", "https://a-b.c-d.games/%7Euser/a_b.html"},
    };
    for (const auto& c : cases) {
        const auto address = WebAddress::Parse(c.text);
        ASSERT_TRUE(address) << c.text;
        EXPECT_EQ(address->Host(), c.host);
        EXPECT_EQ(address->ToString(), c.opened);
    }
}

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Device::SetUrlOpener([this](const std::string& url) {
            _opened.push_back(url);
            return true;
        });
        engine::Device::ClearAllowedHosts();
    }
    void TearDown() override {
        engine::Device::SetUrlOpener({});
        engine::Device::ClearAllowedHosts();
    }

    std::vector<std::string> _opened;
    testing_support::LogCapture _logs;
};

TEST_F(OpenUrlTest, OnlyTheGamesOwnHostsAreOpenedAndOnlyAsChecked) {
    ASSERT_TRUE(engine::Device::AllowAddressHost("https://fidgoarena.games/privacy"));
    EXPECT_FALSE(engine::Device::AllowAddressHost("https://trusted@evil.example/"));

    EXPECT_TRUE(engine::Device::OpenUrl("https://fidgoarena.games/privacy"));
    EXPECT_TRUE(engine::Device::OpenUrl("HTTPS://FIDGOARENA.GAMES/terms"));
    const std::string refused[] = {
        "https://evil.example/",
        "https://fidgoarena.games.evil.example/",
        "https://evil.fidgoarena.games/",
        "https://fidgoarena.games@evil.example/",
        "https://fidgoarena.games/\0https://evil.example"s,
        "https://fidgoarena.games/" + std::string(1000000, 'a'),
    };
    for (const std::string& url : refused) EXPECT_FALSE(engine::Device::OpenUrl(url)) << url.substr(0, 60);
    EXPECT_EQ(_opened, (std::vector<std::string>{"https://fidgoarena.games/privacy", "https://fidgoarena.games/terms"}));
    // Refusals never repeat what they refused.
    EXPECT_EQ(_logs.CountLevel(engine::Log::Level::Warning), static_cast<int>(std::size(refused)));
    for (const auto& entry : _logs.Entries()) EXPECT_LT(entry.message.size(), 120u) << entry.message.substr(0, 120);
    EXPECT_EQ(_logs.CountContaining("evil.example/"), 0);
}

}  // namespace
