/*
 * Checks the texts made from times, money and other numbers, the rounding and string helpers, and
 * the changers that move a shown value towards its target. The format tests compare exact texts at
 * the points where a rule switches, such as ten seconds, a thousand or a rounding tie. The
 * changers share one protocol: Init sets the value, SetNewValue the target, and UpdateValue makes
 * one step or returns false when there is nothing left to do. Loops that store CurValue after each
 * successful step therefore record the whole path. The float changer's speed steps and the date
 * changer depend on frame time, so those checks run inside the engine fixture.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/framework/Extensions.h"
#include "game/ui/framework/MathfExt.h"
#include "game/ui/framework/SmoothFloatChanger.h"
#include "game/ui/framework/SmoothInt64Changer.h"
#include "game/ui/framework/SmoothTimeDateChanger.h"
#include "game/ui/framework/StringParser.h"
#include "support/EngineFixture.h"

namespace game_ui_test {
namespace {

using fidgo::StringParser;

// With the flag set, times up to and including 10 s read as seconds and hundredths, so 10.0 gives
// 10:00, while 10.004 is already minutes and seconds and gives 00:10.
TEST(StringParserTest, TimeStringsTurnToHundredthsInTheLastTenSeconds) {
    struct Case {
        float seconds;
        bool milli;
        const char* text;
    };
    // Fractions are cut, so 9.456 gives 09:45 or 00:09, but a value a tiny fraction below a whole
    // second counts as that second: 59.9996 gives 01:00. Negative times show as zero, and from one
    // hour on the text changes to the h, m, s form.
    const Case cases[] = {
        {45.0f, true, "00:45"},      {125.0f, true, "02:05"},   {10.0f, true, "10:00"},
        {10.004f, true, "00:10"},    {9.456f, true, "09:45"},   {0.999f, true, "00:99"},
        {0.0f, true, "00:00"},       {-0.02f, true, "00:00"},   {9.456f, false, "00:09"},
        {3725.0f, false, "1h 02m 05s"}, {59.9996f, false, "01:00"}, {3599.9996f, true, "1h 00m 00s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringParser::GetTimeString(c.seconds, c.milli), c.text) << c.seconds << (c.milli ? " with" : " without");
    }
    // Starting from -1 exposes an output that was never written. 3725.4 s is 3600 + 120 + 5.4, and
    // the rest of 0.4 is dropped.
    int h = -1, m = -1, s = -1;
    StringParser::GetTime(3725.4f, h, m, s);
    EXPECT_EQ((std::vector<int>{h, m, s}), (std::vector<int>{1, 2, 5}));
}

TEST(StringParserTest, ShortMoneyKeepsThreeDigitsCutNotRounded) {
    struct Case {
        std::int64_t money;
        const char* text;
    };
    // Cutting keeps 999999 at 999K, where rounding would show 1.00M. The decimals shrink as the
    // whole part grows, as in 1.23M, 12.3K and 123K; below 1000 there is neither decimal nor
    // suffix.
    const Case cases[] = {
        {0, "0"},           {7, "7"},           {999, "999"},         {1000, "1.00K"},       {1999, "1.99K"},
        {12345, "12.3K"},   {99999, "99.9K"},   {123456, "123K"},     {999999, "999K"},      {1000000, "1.00M"},
        {1234567, "1.23M"}, {2147483647, "2.14B"}, {-1500, "-1.50K"}, {-999, "-999"},
        {999999999999999, "999T"},              {1000000000000000, "1.00Q"},
        {std::numeric_limits<std::int64_t>::max(), "9.22X"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringParser::GetShortMoneyFormat(c.money), c.text) << c.money;
}

TEST(StringParserTest, TheOtherFormats) {
    EXPECT_EQ(StringParser::GetMoneyStringFormat(0), "0");
    EXPECT_EQ(StringParser::GetMoneyStringFormat(999), "999");
    EXPECT_EQ(StringParser::GetMoneyStringFormat(1234567), "1 234 567");
    EXPECT_EQ(StringParser::GetMoneyStringFormat(-1000), "-1 000");
    EXPECT_EQ(StringParser::GetOdometerStringFormat(0), "000000");
    EXPECT_EQ(StringParser::GetOdometerStringFormat(42), "000042");
    EXPECT_EQ(StringParser::GetOdometerStringFormat(1234567), "1234567");
    // The sign comes on top of the six padded digits.
    EXPECT_EQ(StringParser::GetOdometerStringFormat(-42), "-000042");
    EXPECT_EQ(StringParser::GetFloatFormat(2.25f), "2.2");
    EXPECT_EQ(StringParser::GetFloatFormat(15.0f), "15.0");
    EXPECT_EQ(StringParser::GetPercentString(0.5f), "0.5");
    // The default keeps three characters, so 0.333 becomes 0.3; the overload below is given a
    // length of 5 and keeps 0.125 whole.
    EXPECT_EQ(StringParser::GetPercentString(0.333f), "0.3");
    EXPECT_EQ(StringParser::GetPercentString(12.5f), "12");  // "12." loses its point
    EXPECT_EQ(StringParser::GetPercentString(5, 0.125f), "0.125");
    EXPECT_EQ(StringParser::FloatText(15.0f), "15");
    EXPECT_EQ(StringParser::FloatText(2.5f), "2.5");
}

TEST(StringParserTest, FormatFillsEveryFirstArgumentAndLeavesTheRestAlone) {
    EXPECT_EQ(StringParser::Format("Level {0} complete!", "5"), "Level 5 complete!");
    EXPECT_EQ(StringParser::Format("第{0}关", "12"), "第12关");
    EXPECT_EQ(StringParser::Format("{0}+{0}", "1"), "1+1");
    // Other indexes, names in braces and a lone brace are copied unchanged.
    EXPECT_EQ(StringParser::Format("{1} {x} {", "A"), "{1} {x} {");
    EXPECT_EQ(StringParser::Format("{0}", "{0}"), "{0}");  // no second pass over the argument
    EXPECT_EQ(StringParser::Format("", "A"), "");
}

TEST(MathfExtTest, StepsRoundTiesToEven) {
    // 25 is 2.5 steps of 10 and goes to the even 2, giving 20; 35 is 3.5 steps and goes to 4,
    // giving 40.
    EXPECT_EQ(fidgo::MathfExt::RoundBy(25, 10), 20);
    EXPECT_EQ(fidgo::MathfExt::RoundBy(35, 10), 40);
    EXPECT_EQ(fidgo::MathfExt::RoundBy(-25, 10), -20);
    EXPECT_EQ(fidgo::MathfExt::CeilBy(21, 10), 30);
    // Ceil goes towards positive and floor towards negative infinity, so -21 gives -20 here and
    // -30 below.
    EXPECT_EQ(fidgo::MathfExt::CeilBy(-21, 10), -20);
    EXPECT_EQ(fidgo::MathfExt::FloorBy(29, 10), 20);
    EXPECT_EQ(fidgo::MathfExt::FloorBy(-21, 10), -30);
    EXPECT_FLOAT_EQ(fidgo::MathfExt::RoundFloatBy(1.25f, 2), 1.0f);  // 2.5 parts, to even
    EXPECT_FLOAT_EQ(fidgo::MathfExt::RoundFloatBy(1.3f, 10), 1.3f);
    // The float versions take the number of parts in one unit, not the step size: 1.01 is 4.04
    // quarters, raised to 5, which is 1.25.
    EXPECT_FLOAT_EQ(fidgo::MathfExt::CeilFloatBy(1.01f, 4), 1.25f);
}

TEST(ExtensionsTest, TextsAndSequences) {
    // The input holds a backslash followed by the letter n, two characters that become one line
    // break. Other backslashes stay, even one at the very end.
    EXPECT_EQ(fidgo::Extensions::ParceOnNewLine("one\\ntwo\\n"), "one\ntwo\n");
    EXPECT_EQ(fidgo::Extensions::ParceOnNewLine("a\\b\\"), "a\\b\\");
    EXPECT_EQ(fidgo::Extensions::ParceOnNewLine(""), "");
    EXPECT_EQ(fidgo::Extensions::ToLowerFirstUp("hELLO wORLD"), "Hello world");
    // Case changes have to work on whole UTF-8 characters, since these letters take two bytes
    // each.
    EXPECT_EQ(fidgo::Extensions::ToLowerFirstUp("пРИВЕТ"), "Привет");
    EXPECT_EQ(fidgo::Extensions::ToLowerFirstUp("élan ÉTÉ"), "Élan été");
    EXPECT_EQ(fidgo::Extensions::ToLowerFirstUp(""), "");
    EXPECT_EQ(fidgo::Extensions::ToLowerFirstUp("1ST"), "1st");

    const std::vector<std::string> words{"a", "b", "c"};
    const auto pairs = fidgo::Extensions::Enumerated(words);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[2].item, "c");
    EXPECT_EQ(pairs[2].index, 2);
    EXPECT_EQ(fidgo::Extensions::GetIndexes(words), (std::vector<int>{0, 1, 2}));
    std::string joined;
    fidgo::Extensions::Each(words, [&](const std::string& w) { joined += w; });
    EXPECT_EQ(joined, "abc");
    // An empty function has to be skipped, because calling it would throw std::bad_function_call.
    fidgo::Extensions::Each(words, std::function<void(const std::string&)>{});

    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[static_cast<std::size_t>(i)] = i;
    auto shuffled = fidgo::Extensions::Shuffle(many);
    EXPECT_EQ(many[10], 10) << "the given list stays as it is";
    EXPECT_NE(shuffled, many);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST(SmoothersTest, AWholeNumberCountsAFifthOfTheWayAndSnapsWithinTwo) {
    fidgo::SmoothInt64Changer counter;
    counter.Init(0);
    EXPECT_FALSE(counter.UpdateValue()) << "at its target";
    counter.SetNewValue(100);
    std::vector<std::int64_t> seen;
    while (counter.UpdateValue()) seen.push_back(counter.CurValue());
    // Each step is a fifth of the gap in whole numbers: 100 gives 20, 80 gives 16, 64 gives 12.
    // The step is at least 1, as a gap of 3 or 4 would otherwise divide to 0 and never close. At
    // 98 the gap is 2, so the value jumps to 100.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89, 91, 92, 93, 94, 95, 96, 97, 98, 100}));

    counter.SetNewValue(90);
    seen.clear();
    while (counter.UpdateValue()) seen.push_back(counter.CurValue());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{98, 97, 96, 95, 94, 93, 92, 90}));
}

TEST(SmoothersTest, AFloatCoversAFifteenthOfTheGapAndNeverSnaps) {
    fidgo::SmoothFloatChanger shown;
    shown.Init(45.0f);
    shown.SetNewValue(30.0f);
    ASSERT_TRUE(shown.UpdateValue());
    // The gap is 15, a fifteenth of it is 1, and the next step is taken from the remaining 14.
    EXPECT_FLOAT_EQ(shown.CurValue(), 44.0f);
    ASSERT_TRUE(shown.UpdateValue());
    EXPECT_FLOAT_EQ(shown.CurValue(), 44.0f - 14.0f / 15.0f);
    // Each step leaves 14/15 of the gap, so it shrinks below 0.01 without the value reaching 30.
    for (int i = 0; i < 200; ++i) shown.UpdateValue();
    EXPECT_GT(shown.CurValue(), 30.0f);
    EXPECT_LT(shown.CurValue(), 30.01f);
}

class FrameSmoothersTest : public testing_support::EngineFixture {};

TEST_F(FrameSmoothersTest, SpeedStepsAndDatesFollowTheFrameTime) {
    Frames(2);  // a frame of 1/60 s
    fidgo::SmoothFloatChanger shown;
    shown.Init(0.0f);
    shown.SetNewValue(60.0f);
    ASSERT_TRUE(shown.UpdateValue(2.0f));
    EXPECT_NEAR(shown.CurValue(), 2.0f, 1e-4f);  // 1/60 x 60 x 2

    using Clock = std::chrono::system_clock;
    fidgo::SmoothTimeDateChanger date;
    const Clock::time_point start{};
    date.Init(start);
    date.SetNewValue(start + std::chrono::seconds(600));
    ASSERT_TRUE(date.UpdateValue());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(date.CurValue() - start).count(), 10);  // 600 x 1/60
    // Near the target the steps are whole seconds, and the last one lands within 2 s of it.
    date.Init(start);
    const auto target = start + std::chrono::milliseconds(4500);
    date.SetNewValue(target);
    std::vector<long> seen;
    while (date.UpdateValue()) seen.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(date.CurValue() - start).count());
    // At 2000 ms the gap of 2500 ms counts as 2 whole seconds, so the last step goes straight to
    // the target and keeps its half second.
    EXPECT_EQ(seen, (std::vector<long>{1000, 2000, 4500}));
}

}  // namespace
}  // namespace game_ui_test
