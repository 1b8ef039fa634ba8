/*
 * Checks how a GameData record becomes save text, compact JSON wrapped in Base64, and how such
 * text is read back. DecodeJson lets a test write plain JSON and wraps it itself, while Problems
 * gathers the field names that Decode reports through its sink. Two outcomes are kept apart
 * throughout: text that is no profile gives an empty optional, whereas a damaged member is
 * repaired or defaulted, reported by its path, and leaves its neighbours as they were. The later
 * tests push size, nesting depth and broken UTF-8 through the same path.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Base64.h"
#include "game/profile/GameData.h"
#include "game/profile/SaveFile.h"

namespace {

using fidgo::GameData;
using fidgo::SaveFile;
using fidgo::TypeLanguageEnum;
using fidgo::TypeSkinEnum;
using namespace std::string_literals;

// A profile and its file, derived by hand: the compact JSON
//   {"Version":"1.0","SoundValue":1.0,"MusicValue":0.3,"Vibration":false,"PlayerData":{"Money":1234,
//    "IdLastLevel":7,"NickName":"Аня","CurrentTypeSkin":2,"UnlockSkins":[0,2]},"TypeLanguage":1}
// (the name in raw UTF-8, no escapes) in standard Base64.
const char* const KNOWN_FILE =
    "eyJWZXJzaW9uIjoiMS4wIiwiU291bmRWYWx1ZSI6MS4wLCJNdXNpY1ZhbHVlIjowLjMsIlZpYnJhdGlvbiI6ZmFsc2UsIlBsYXllckRhdGEi"
    "OnsiTW9uZXkiOjEyMzQsIklkTGFzdExldmVsIjo3LCJOaWNrTmFtZSI6ItCQ0L3RjyIsIkN1cnJlbnRUeXBlU2tpbiI6MiwiVW5sb2NrU2tp"
    "bnMiOlswLDJdfSwiVHlwZUxhbmd1YWdlIjoxfQ==";

// Builds the record that KNOWN_FILE spells out. Version and SoundValue are left unset, so the
// comparison also relies on their defaults, "1.0" and 1.0. Skin names count from one but their
// codes from zero: Skin_3 is written as 2, and {Skin_1, Skin_3} as [0,2].
GameData KnownProfile() {
    GameData data;
    data.MusicValue = 0.3f;
    data.Vibration = false;
    data.PlayerData.Money = 1234;
    data.PlayerData.IdLastLevel = 7;
    data.PlayerData.NickName = "\xD0\x90\xD0\xBD\xD1\x8F";
    data.PlayerData.CurrentTypeSkin = TypeSkinEnum::Skin_3;
    data.PlayerData.UnlockSkins = {TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_3};
    data.TypeLanguage = TypeLanguageEnum::Russian;
    return data;
}

// Keeps the field path of each reported problem, in the order of arrival, and drops the message.
// The sink captures this object by pointer, so the object must outlive the Decode call and must
// not be moved in between. Reports add up over several calls, so a test that wants a clean list
// takes a new object.
struct Problems {
    std::vector<std::string> fields;
    fidgo::ProfileFieldReader::ProblemSink Sink() {
        return [this](const std::string& field, const std::string&) { fields.push_back(field); };
    }
};

// Wraps the JSON in Base64 first, so a test can vary the JSON without touching the outer layer.
// The result is empty when the text is refused; callers assert on it before they dereference.
std::optional<GameData> DecodeJson(const std::string& json, Problems& problems) {
    return SaveFile::Decode(engine::Base64::Encode(json), problems.Sink());
}

TEST(SaveFileTest, WritesTheKnownProfileByteForByte) {
    // 0.3f is slightly more than 0.3, and widened to double it would print as 0.30000001192092896.
    // The expected text holds 0.3, so a change in how floats are written shows up here.
    EXPECT_EQ(SaveFile::Encode(KnownProfile()), KNOWN_FILE);
    Problems problems;
    // An empty optional never equals a record, so this comparison fails cleanly on a refusal and
    // needs no check beforehand.
    EXPECT_EQ(SaveFile::Decode(KNOWN_FILE, problems.Sink()), KnownProfile());
    EXPECT_TRUE(problems.fields.empty());
}

TEST(SaveFileTest, ANewRecordIsOneLineOfJsonStartingWithVersion) {
    const std::string file = SaveFile::Encode(GameData());
    EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
    const std::string json = *engine::Base64::Decode(file);
    // The comparison is of text, not of parsed values, so member order, the ".0" on whole floats
    // and the lack of spaces all count. A new record already owns skin 0, which is also its
    // current skin.
    EXPECT_EQ(json,
              R"({"Version":"1.0","SoundValue":1.0,"MusicValue":1.0,"Vibration":true,"PlayerData":{"Money":0,)"
              R"("IdLastLevel":0,"NickName":"","CurrentTypeSkin":0,"UnlockSkins":[0]},"TypeLanguage":0})");
}

TEST(SaveFileTest, MissingMembersKeepTheDefaultsAndUnknownKeysAreIgnored) {
    Problems problems;
    const auto empty = DecodeJson("{}", problems);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, GameData());

    // Unknown keys stand at both levels here, "Extra" and "Hat", and neither is reported.
    // MusicValue is present with a 0 and must become 0.0, while the absent SoundValue keeps 1.0: a
    // zero is not taken for a missing member.
    const auto partial = DecodeJson(R"({"Extra":[1],"PlayerData":{"Money":5,"Hat":"red"},"MusicValue":0})", problems);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->PlayerData.Money, 5);
    EXPECT_EQ(partial->PlayerData.NickName, "");
    EXPECT_EQ(partial->PlayerData.UnlockSkins, std::vector{TypeSkinEnum::Skin_1});
    EXPECT_EQ(partial->MusicValue, 0.0f);
    EXPECT_EQ(partial->SoundValue, 1.0f);
    EXPECT_TRUE(problems.fields.empty());
}

TEST(SaveFileTest, AcceptsAnyFormOfJsonNumber) {
    Problems problems;
    // What counts is the value, not the spelling: 1.2e3 is the whole number 1200 and 4.0 is the
    // code of Skin_5. The current skin is in the owned list, so no repair is reported either.
    const auto data = DecodeJson(
        R"({"SoundValue":1,"MusicValue":5e-1,"TypeLanguage":1.0,)"
        R"("PlayerData":{"Money":1.2e3,"IdLastLevel":3.0,"CurrentTypeSkin":4.0,"UnlockSkins":[4.0,0]}})",
        problems);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->MusicValue, 0.5f);
    EXPECT_EQ(data->TypeLanguage, TypeLanguageEnum::Russian);
    EXPECT_EQ(data->PlayerData.Money, 1200);
    EXPECT_EQ(data->PlayerData.IdLastLevel, 3);
    EXPECT_EQ(data->PlayerData.CurrentTypeSkin, TypeSkinEnum::Skin_5);
    // The owned skins keep the order of the file, [4,0], and are not sorted.
    EXPECT_EQ(data->PlayerData.UnlockSkins, (std::vector{TypeSkinEnum::Skin_5, TypeSkinEnum::Skin_1}));
    EXPECT_TRUE(problems.fields.empty());
}

TEST(SaveFileTest, RepairsDamagedMembersOneByOne) {
    // One damaged profile, a check on the repaired record, and the full list of reported paths.
    // The list is compared whole, so order and repeats matter as well.
    struct Case {
        std::string json;
        std::function<void(const GameData&)> check;
        std::vector<std::string> reported;
    };
    using Skins = std::vector<TypeSkinEnum>;
    // Numbers are clamped to 0..2147483647, fractions are cut (10.7 gives 10), and a wrong type
    // gives the default. The big values would go wrong in a plain cast: 4294967296 is 2^32, whose
    // low 32 bits are 0. In [3,3,-1,9,"2",2.5,null,8] entries 0 and 7 survive as Skin_4 and
    // Skin_9, and entries 1 to 6 are reported by their index in the file. With current skin 6 and
    // {} as the list, UnlockSkins is reported twice: once for the wrong type, once for adding skin
    // 6 to the default list.
    const Case cases[] = {
        {R"({"PlayerData":{"Money":2147483648}})", [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 2147483647); },
         {"PlayerData.Money"}},
        {R"({"PlayerData":{"Money":18446744073709551615}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 2147483647); }, {"PlayerData.Money"}},
        {R"({"PlayerData":{"Money":1e300}})", [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 2147483647); },
         {"PlayerData.Money"}},
        {R"({"PlayerData":{"Money":-5}})", [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 0); }, {"PlayerData.Money"}},
        {R"({"PlayerData":{"Money":-1e300}})", [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 0); },
         {"PlayerData.Money"}},
        {R"({"PlayerData":{"Money":"100"}})", [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 0); },
         {"PlayerData.Money"}},
        {R"({"PlayerData":{"Money":10.7}})", [](auto& d) { EXPECT_EQ(d.PlayerData.Money, 10); },
         {"PlayerData.Money"}},
        {R"({"PlayerData":{"IdLastLevel":-4}})", [](auto& d) { EXPECT_EQ(d.PlayerData.IdLastLevel, 0); },
         {"PlayerData.IdLastLevel"}},
        {R"({"PlayerData":{"IdLastLevel":4294967296}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.IdLastLevel, 2147483647); }, {"PlayerData.IdLastLevel"}},
        {R"({"PlayerData":{"NickName":42}})", [](auto& d) { EXPECT_EQ(d.PlayerData.NickName, ""); },
         {"PlayerData.NickName"}},
        {R"({"PlayerData":{"CurrentTypeSkin":9,"UnlockSkins":[0,4]}})",
         [](auto& d) {
             // Code 9 is one past the last skin, Skin_9 with code 8. The fallback Skin_1 is in the
             // owned list [0,4], so there is no second report for UnlockSkins.
             EXPECT_EQ(d.PlayerData.CurrentTypeSkin, TypeSkinEnum::Skin_1);
             EXPECT_EQ(d.PlayerData.UnlockSkins, (Skins{TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_5}));
         },
         {"PlayerData.CurrentTypeSkin"}},
        {R"({"PlayerData":{"CurrentTypeSkin":1.5}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.CurrentTypeSkin, TypeSkinEnum::Skin_1); },
         {"PlayerData.CurrentTypeSkin"}},
        {R"({"PlayerData":{"CurrentTypeSkin":3,"UnlockSkins":[3,3,-1,9,"2",2.5,null,8]}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.UnlockSkins, (Skins{TypeSkinEnum::Skin_4, TypeSkinEnum::Skin_9})); },
         {"PlayerData.UnlockSkins[1]", "PlayerData.UnlockSkins[2]", "PlayerData.UnlockSkins[3]",
          "PlayerData.UnlockSkins[4]", "PlayerData.UnlockSkins[5]", "PlayerData.UnlockSkins[6]"}},
        // The current skin stays owned.
        {R"({"PlayerData":{"CurrentTypeSkin":6,"UnlockSkins":[0]}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.UnlockSkins, (Skins{TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_7})); },
         {"PlayerData.UnlockSkins"}},
        {R"({"PlayerData":{"CurrentTypeSkin":6,"UnlockSkins":{}}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.UnlockSkins, (Skins{TypeSkinEnum::Skin_1, TypeSkinEnum::Skin_7})); },
         {"PlayerData.UnlockSkins", "PlayerData.UnlockSkins"}},
        {R"({"PlayerData":{"UnlockSkins":[]}})",
         [](auto& d) { EXPECT_EQ(d.PlayerData.UnlockSkins, Skins{TypeSkinEnum::Skin_1}); },
         {"PlayerData.UnlockSkins"}},
        {R"({"SoundValue":1.5,"MusicValue":-0.25})",
         [](auto& d) {
             // Volumes are held to 0..1: 1.5 comes down to 1 and -0.25 goes up to 0, rather than
             // falling back to the default, which would be 1 for both.
             EXPECT_EQ(d.SoundValue, 1.0f);
             EXPECT_EQ(d.MusicValue, 0.0f);
         },
         {"SoundValue", "MusicValue"}},
        {R"({"SoundValue":"loud","MusicValue":null,"Vibration":"yes","Version":1})",
         [](auto& d) {
             // A null counts as a wrong type, not as a missing member, so it is reported. Reports
             // follow the order in which the reader takes the members: Version comes first
             // although it stands last in this JSON.
             EXPECT_EQ(d.SoundValue, 1.0f);
             EXPECT_EQ(d.MusicValue, 1.0f);
             EXPECT_TRUE(d.Vibration);
             EXPECT_EQ(d.Version, "1.0");
         },
         {"Version", "SoundValue", "MusicValue", "Vibration"}},
        {R"({"TypeLanguage":2})", [](auto& d) { EXPECT_EQ(d.TypeLanguage, TypeLanguageEnum::English); },
         {"TypeLanguage"}},
        {R"({"PlayerData":[1,2],"TypeLanguage":1})",
         [](auto& d) {
             // A nested record of the wrong type costs one report for the whole of it, and the
             // members after it are still read.
             EXPECT_EQ(d.PlayerData, fidgo::PlayerData());
             EXPECT_EQ(d.TypeLanguage, TypeLanguageEnum::Russian);
         },
         {"PlayerData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Problems problems;
        const auto data = DecodeJson(c.json, problems);
        // A failed ASSERT leaves the test at once, so the dereference below is not reached with an
        // empty result, and the remaining cases do not run.
        ASSERT_TRUE(data);
        c.check(*data);
        EXPECT_EQ(problems.fields, c.reported);
    }
}

TEST(SaveFileTest, RefusesTextThatIsNotAProfile) {
    // These fail at different layers: the Base64 text, the JSON syntax, or a root that is valid
    // JSON but no object. The unpadded text has 23 characters, which is no multiple of four. The s
    // suffix keeps the zero byte and what follows in the string; without it the literal would end
    // at "{}", which is accepted. Two line breaks at the end are one more than is tolerated.
    const std::string refused[] = {
        "",
        "not base64!",
        "eyJWZXJzaW9uIjoiMS4wIn0",  // padding stripped
        engine::Base64::Encode("[1,2]"),
        engine::Base64::Encode("42"),
        engine::Base64::Encode(R"({"Version":"1.0")"),
        engine::Base64::Encode("{}\0garbage"s),
        engine::Base64::Encode("{}") + "\n\n",
    };
    Problems problems;
    for (const std::string& text : refused) EXPECT_FALSE(SaveFile::Decode(text, problems.Sink())) << text;
}

// Puts all openers before all closers, so depth 2 with brackets gives "[[]]". With an opener such
// as {"a": the innermost value is left out, and the text is not valid JSON until the caller puts
// one in.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(SaveFileTest, RefusesDeepNestingWhereverItStands) {
    // A hundred thousand levels: the document's recursive copies and dumps would overflow the
    // stack long before.
    const std::string deep = Nested("[", "]", 100000);
    // Each closer is one character, so cutting the last 100000 characters leaves just the openers.
    // The profile below then adds a 0 as the innermost value and closes the objects again, which
    // makes the text well formed apart from its depth.
    const std::string deepObjects = Nested("{\"a\":", "}", 100000);
    const std::string profiles[] = {
        R"({"PlayerData":{"Money":5,"NickName":)" + deep + "}}",
        R"({"PlayerData":{"Money":5,"CurrentTypeSkin":)" + deep + "}}",
        R"({"PlayerData":{"Money":5,"UnlockSkins":[)" + deep + "]}}",
        R"({"Unknown":)" + deep + R"(,"Version":"1.0","PlayerData":{"Money":5},"TypeLanguage":1})",
        R"({"Unknown":)" + deepObjects.substr(0, deepObjects.size() - 100000) + "0" + std::string(100000, '}') +
            R"(,"PlayerData":{"Money":5}})",
        R"({"SoundValue":)" + Nested("[", "]", 33) + "}",
    };
    for (const std::string& json : profiles) {
        // The trace shows the first 60 characters, enough to name the case without printing some
        // 200000 brackets.
        SCOPED_TRACE(json.substr(0, 60));
        Problems problems;
        std::string error;
        EXPECT_FALSE(SaveFile::Decode(engine::Base64::Encode(json), problems.Sink(), &error));
        // The depth limit holds for the whole text, also under a key the record does not read. It
        // refuses the file instead of repairing a member, so the reason arrives in the error
        // string and no field is reported.
        EXPECT_EQ(error, "nested deeper than 32 levels");
        EXPECT_TRUE(problems.fields.empty());
    }
    // As deep as a value may go: the member is only of the wrong type.
    Problems problems;
    // The root object is one level and the 31 arrays make 32, exactly the limit.
    const auto data = DecodeJson(R"({"SoundValue":)" + Nested("[", "]", 31) + "}", problems);
    ASSERT_TRUE(data);
    EXPECT_EQ(problems.fields, std::vector<std::string>{"SoundValue"});
}

TEST(SaveFileTest, BytesThatAreNotUtf8SpoilOnlyTheirMember) {
    // U+FFFD, the replacement character, in UTF-8.
    const std::string FFFD = "\xEF\xBF\xBD";
    struct Case {
        std::string name;      // as the file holds it, between the quotes
        std::string readAs;
        bool reported;
    };
    const Case cases[] = {
        {"Bo\xff" "b", "Bo" + FFFD + "b", true},
        {"\xc3", FFFD, true},                            // cut short
        {"\xc0\xaf", FFFD + FFFD, true},                 // overlong '/'
        {"\xed\xa0\x80", FFFD + FFFD + FFFD, true},      // an encoded surrogate
        {"\xf4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD, true},  // past U+10FFFF
        {"\\ud800", FFFD, true},                          // an escaped surrogate on its own
        {"A\\udc00B", "A" + FFFD + "B", true},
        {"\\ud800\\u0041", FFFD + "A", true},
        {"\\ud800\\ud800\\udc00", FFFD + "\xF0\x90\x80\x80", true},
        {"\\\\ud800", "\\ud800", false},                   // an escaped backslash, then plain letters
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80", false},      // a pair is one character
        {"\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Problems problems;
        const auto data =
            DecodeJson(R"({"PlayerData":{"Money":777,"IdLastLevel":4,"NickName":")" + c.name + R"(","UnlockSkins":[0,3]}})",
                       problems);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->PlayerData.NickName, c.readAs);
        // Money stands before the name in the file and the skins after it, so both sides of the
        // damage are checked.
        EXPECT_EQ(data->PlayerData.Money, 777);
        EXPECT_EQ(data->PlayerData.IdLastLevel, 4);
        EXPECT_TRUE(data->PlayerData.Owns(TypeSkinEnum::Skin_4));
        // A name is reported once, however many characters were replaced in it.
        EXPECT_EQ(problems.fields, c.reported ? std::vector<std::string>{"PlayerData.NickName"} : std::vector<std::string>{});
    }
    // Outside the members the record reads, the file is still the player's.
    Problems problems;
    const auto data = DecodeJson("{\"Hat\":\"\xff\",\"PlayerData\":{\"Money\":9}}", problems);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->PlayerData.Money, 9);
    EXPECT_EQ(problems.fields, std::vector<std::string>{""});
}

TEST(SaveFileTest, AMillionDroppedSkinsAreToldInAFewLines) {
    // The list holds 1000001 threes: the first is kept, the other million are duplicates.
    std::string skins = "[3";
    for (int i = 0; i < 1000000; ++i) skins += ",3";
    Problems problems;
    const auto data = DecodeJson(R"({"PlayerData":{"CurrentTypeSkin":3,"UnlockSkins":)" + skins + "]}}", problems);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->PlayerData.UnlockSkins, std::vector<TypeSkinEnum>{TypeSkinEnum::Skin_4});
    std::vector<std::string> expected;
    // The first eight dropped entries are told by index, 1 to 8, and one further report under the
    // list's own name stands for the rest, so nine reports cover a million entries.
    for (int i = 1; i <= 8; ++i) expected.push_back("PlayerData.UnlockSkins[" + std::to_string(i) + "]");
    expected.push_back("PlayerData.UnlockSkins");
    EXPECT_EQ(problems.fields, expected);
}

TEST(SaveFileTest, AProblemDescribesTheValueInsteadOfQuotingIt) {
    const std::string huge(100000, 'x');
    const std::string json = R"({"SoundValue":")" + huge + R"(","TypeLanguage":[")" + huge + R"("],)" +
                             R"("PlayerData":{"CurrentTypeSkin":{"a":1,"b":2},"UnlockSkins":[")" + huge + R"(",[1,2,3]]}})";
    std::vector<std::string> messages;
    // Here the message is kept and the field dropped, the reverse of Problems.
    const auto data = SaveFile::Decode(engine::Base64::Encode(json), [&](const std::string&, const std::string& problem) {
        messages.push_back(problem);
    });
    ASSERT_TRUE(data);
    // Messages give a value's kind and size, so a string of 100000 bytes cannot flood the log.
    // Both list entries are dropped, which leaves skin 0, the fallback for the unreadable current
    // skin, to be added. TypeLanguage is told last although it precedes PlayerData in the JSON.
    const std::vector<std::string> expected = {
        "not a number; the default is used",
        "an object of 2 members is not a known code; the default is used",
        "a string of 100000 bytes is not a skin; dropped",
        "an array of 3 values is not a skin; dropped",
        "the current skin 0 is not owned; added",
        "an array of 1 value is not a known code; the default is used",
    };
    EXPECT_EQ(messages, expected);
}

TEST(SaveFileTest, ToleratesOneLineBreakAtTheEnd) {
    Problems problems;
    // One "\n" or "\r\n" may follow the text, as an editor might leave it; a second break is
    // refused in RefusesTextThatIsNotAProfile.
    EXPECT_EQ(SaveFile::Decode(std::string(KNOWN_FILE) + "\n", problems.Sink()), KnownProfile());
    EXPECT_EQ(SaveFile::Decode(std::string(KNOWN_FILE) + "\r\n", problems.Sink()), KnownProfile());
}

TEST(SaveFileTest, InvalidUtf8InANameIsWrittenAsReplacementCharacters) {
    GameData data;
    // \xff can never occur in UTF-8, and \xc3 begins a two-byte character whose second byte is
    // absent. Encode must still produce a file that Decode accepts, with one replacement character
    // for each of the two.
    data.PlayerData.NickName = "Bo\xff" "b\xc3";
    const std::string file = SaveFile::Encode(data);
    Problems problems;
    const auto back = SaveFile::Decode(file, problems.Sink());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlayerData.NickName, "Bo\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
