/*
 * Tests the score records and the countdown of a match. Each test calls Start() first, which sets
 * up a match with some bots and a row of bubbles; it then hits bubbles through GetDamage or steps
 * frames, and reads back records, labels and what the listeners heard. Index 0 is the player and
 * the bots follow from 1, in the roster and in the records alike. Frames last 1/60 of a second,
 * which is where the frame counts and expected times come from.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/core/StateGameEnum.h"
#include "game/localization/DLocalizationManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/ITimerListener.h"
#include "game/match/LevelController.h"
#include "game/profile/DataManager.h"

namespace match_test {
namespace {

using character_test::CharacterWorldFixture;
using character_test::MatchSetup;
using fidgo::LevelController;
using fidgo::StateGameEnum;

constexpr int LEVEL_SECONDS = 60;

// Keeps each call in order of arrival, so a test can check how many came as well as their values.
class RecordingTimerListener : public fidgo::ITimerListener {
public:
    void OnTimerChange(float time, float needTime) override { calls.push_back({time, needTime}); }
    struct Call {
        float time;
        float needTime;
    };
    std::vector<Call> calls;
};

class ScoreTimerTest : public CharacterWorldFixture {
protected:
    void Start(int bots = 0, int bubbles = 0) {
        MatchSetup setup;
        setup.bots = bots;
        setup.timeLevel = LEVEL_SECONDS;
        // Bubbles stand one unit apart along x, starting at -5: four of them are at x = -5, -4, -3
        // and -2, with z = 10.
        for (int i = 0; i < bubbles; ++i) setup.bubbles.push_back({{static_cast<float>(i) - 5, 0, 10}, false, false});
        StartMatch(setup);
    }

    fidgo::Character* CharacterAt(std::size_t index) const {
        return roster->Characters().at(index)->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
    }
    static std::string Label(const fidgo::Character& character) {
        return character.GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText();
    }
    static std::string Local(const std::string& key) { return fidgo::DLocalizationManager::Instance()->GetLocalText(key); }
    float TimeLeft() const { return levels->Timer()->GetTime(); }
};

TEST_F(ScoreTimerTest, EveryCharacterGetsARecordAndALabel) {
    Start(4);
    std::set<std::string> botNames;
    // The set drops repeats, so its size reaches 30 only if no two names are the same.
    for (int k = 1; k <= 30; ++k) botNames.insert(Local("name_" + std::to_string(k)));
    ASSERT_EQ(botNames.size(), 30u) << "the text table names thirty distinct bots";

    struct Case {
        const char* nickName;
        std::string expected;
    };
    // The second pass runs in the same match with an empty nickname, which must give the localized
    // default. Five records again, the player and four bots, show that CreateScore rebuilds the
    // list instead of adding to it.
    for (const Case& c : {Case{"Zed", "Zed"}, Case{"", Local("name_player")}}) {
        SCOPED_TRACE(c.nickName);
        ASSERT_FALSE(c.expected.empty());
        fidgo::DataManager::Instance()->SetNewNickName(c.nickName);
        levels->CreateScore();
        const auto& records = levels->ScoreLevels();
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records[0].Name(), c.expected);
        std::set<std::string> names;
        for (std::size_t i = 0; i < records.size(); ++i) {
            fidgo::Character* character = CharacterAt(i);
            EXPECT_EQ(records[i].CharacterId(), static_cast<int>(i));
            EXPECT_EQ(records[i].Score(), 0);
            EXPECT_EQ(records[i].Color(), character->BaseColor());
            EXPECT_EQ(Label(*character), records[i].Name());
            if (i > 0) {
                EXPECT_TRUE(botNames.count(records[i].Name())) << records[i].Name();
                names.insert(records[i].Name());
            }
        }
        // The set starts from record 1, leaving the player out, so a name given to two bots would
        // make it smaller than four.
        EXPECT_EQ(names.size(), 4u) << "bots get distinct names";
    }
}

TEST_F(ScoreTimerTest, ALongNameIsShownCutWithAnEllipsisButStoredAsTyped) {
    Start(1);
    const std::string ya = "\xD1\x8F";  // two bytes, one character
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    // The limit counts characters, not bytes. Sixteen fit; seventeen become fifteen plus the
    // ellipsis, which is sixteen again. The two-byte letter checks that the cut falls between
    // characters, since cutting after 15 bytes would split one in half.
    const struct {
        std::string nickName;
        std::string shown;
    } cases[] = {
        {repeat("x", 16), repeat("x", 16)},
        {repeat("x", 17), repeat("x", 15) + "\xE2\x80\xA6"},
        {repeat(ya, 5000), repeat(ya, 15) + "\xE2\x80\xA6"},
        {std::string(1000000, 'w'), repeat("w", 15) + "\xE2\x80\xA6"},
    };
    // The lengths 15, 16 and 17 above are written out by hand, so a changed limit must stop the
    // build here until they are changed too.
    static_assert(fidgo::PlayerData::NICK_NAME_LIMIT == 16);
    for (const auto& c : cases) {
        // Traces the length because the names themselves run up to a million bytes.
        SCOPED_TRACE(c.nickName.size());
        fidgo::DataManager::Instance()->SetNewNickName(c.nickName);
        levels->CreateScore();
        EXPECT_EQ(levels->ScoreLevels()[0].Name(), c.shown);
        EXPECT_EQ(Label(*CharacterAt(0)), c.shown);
        // Renaming is a second route to the label and must cut the name in the same way as
        // CreateScore.
        levels->SetNewNamePlayer();
        EXPECT_EQ(Label(*CharacterAt(0)), c.shown);
        EXPECT_EQ(fidgo::DataManager::Instance()->PlayerData().NickName, c.nickName);
    }
}

TEST_F(ScoreTimerTest, EveryChangeOfOwnerRecountsAndTellsTheListeners) {
    Start(2, 4);
    std::vector<std::vector<int>> told;
    levels->OnUpdateScore.Add([&told](const std::vector<LevelController::ScoreLevel>& records) {
        std::vector<int> scores;
        for (const auto& record : records) scores.push_back(record.Score());
        told.push_back(scores);
    });
    auto bubbles = Bubbles();
    bubbles[0]->GetDamage(fidgo::InfoAttack(1, CharacterAt(1)->BaseColor()));
    bubbles[1]->GetDamage(fidgo::InfoAttack(1, CharacterAt(1)->BaseColor()));
    bubbles[2]->GetDamage(fidgo::InfoAttack(0, CharacterAt(0)->BaseColor()));
    bubbles[3]->GetDamage(fidgo::InfoAttack(2, CharacterAt(2)->BaseColor()));
    // Each row is the scores of player, bot 1 and bot 2 after one hit: bot 1 takes two bubbles,
    // then the player one, then bot 2 one.
    const std::vector<std::vector<int>> expected{{0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {1, 2, 1}};
    EXPECT_EQ(told, expected);
    // The player's 1 is behind bot 1's 2 and level with bot 2's 1, so a tie does not push the
    // player down to third.
    EXPECT_EQ(levels->GetPlacePlayer(), 2);
    EXPECT_EQ(CharacterAt(1)->CountPop(), 2) << "characters hear the recount too";

    // A new nickname is written into the player's record and label, then recounted.
    fidgo::DataManager::Instance()->SetNewNickName("Kit");
    levels->SetNewNamePlayer();
    EXPECT_EQ(told.size(), 5u);
    EXPECT_EQ(levels->ScoreLevels()[0].Name(), "Kit");
    EXPECT_EQ(Label(*CharacterAt(0)), "Kit");
}

TEST_F(ScoreTimerTest, EachCharacterHearsItsOwnScoreWhenItsCountMoves) {
    Start(2, 2);
    using Notice = std::pair<int, int>;  // character, score
    std::vector<Notice> told;
    // The id is captured by value because each callback runs long after its turn of the loop has
    // ended.
    for (int id = 0; id < 3; ++id) levels->OnScoreOf(id).Add([&told, id](int score) { told.emplace_back(id, score); });
    levels->RecalculateScore();  // counts kept from here on
    auto bubbles = Bubbles();
    const auto hit = [&](std::size_t bubble, int by) {
        // Cleared first, so the returned list holds just the notices caused by this hit.
        told.clear();
        bubbles[bubble]->GetDamage(fidgo::InfoAttack(by, CharacterAt(static_cast<std::size_t>(by))->BaseColor()));
        return told;
    };
    EXPECT_EQ(hit(0, 1), (std::vector<Notice>{{1, 1}})) << "a free bubble moves one count";
    EXPECT_EQ(hit(1, 1), (std::vector<Notice>{{1, 2}}));
    Frames(150);  // the bubble rises again
    // Bot 2 takes the bubble from bot 1, whose score falls from 2 to 1 while bot 2 rises from 0 to
    // 1. The player's count does not move, so the player is not told.
    EXPECT_EQ(hit(0, 2), (std::vector<Notice>{{1, 1}, {2, 1}})) << "a taken bubble moves two";
    EXPECT_EQ(CharacterAt(1)->CountPop(), 2) << "the size keeps the best score";
    EXPECT_EQ(CharacterAt(2)->CountPop(), 1);

    // A full recount tells every character, moved or not.
    told.clear();
    levels->RecalculateScore();
    EXPECT_EQ(told, (std::vector<Notice>{{0, 0}, {1, 1}, {2, 1}}));
}

TEST_F(ScoreTimerTest, ABubbleDestroyedDuringTheMatchNoLongerCounts) {
    Start(1, 3);
    auto bubbles = Bubbles();
    bubbles[0]->GetDamage(fidgo::InfoAttack(1, CharacterAt(1)->BaseColor()));
    bubbles[1]->GetDamage(fidgo::InfoAttack(1, CharacterAt(1)->BaseColor()));
    engine::GameObject::Destroy(bubbles[0]->GetGameObject());
    // The frame lets the destroyed bubble go before the next hit causes a recount. Bot 1 then
    // drops from 2 to 1.
    Frames(1);
    bubbles[2]->GetDamage(fidgo::InfoAttack(0, CharacterAt(0)->BaseColor()));
    ASSERT_EQ(levels->ScoreLevels().size(), 2u);
    EXPECT_EQ(levels->ScoreLevels()[0].Score(), 1);
    EXPECT_EQ(levels->ScoreLevels()[1].Score(), 1);
}

TEST_F(ScoreTimerTest, RestartTimerUsesTheLevelsLengthUnlessGivenOne) {
    Start();
    struct Case {
        float asked;
        float expected;
    };
    for (const Case& c : {Case{0, LEVEL_SECONDS}, Case{-1, LEVEL_SECONDS}, Case{-7, LEVEL_SECONDS}, Case{15, 15}}) {
        levels->RestartTimer(c.asked);
        ASSERT_NE(levels->Timer(), nullptr);
        EXPECT_FLOAT_EQ(TimeLeft(), c.expected) << "asked " << c.asked;
        EXPECT_TRUE(levels->Timer()->IsStartTimer);
    }
}

TEST_F(ScoreTimerTest, TheTimerRunsOnlyInGameAndResumesWhereItStopped) {
    Start();
    levels->RestartTimer(0.5f);
    SetGameState(StateGameEnum::Game);
    // Half a second is 30 frames; 12 of them leave 18, or 0.3 seconds.
    Frames(12);
    EXPECT_NEAR(TimeLeft(), 0.3f, 1e-3f);
    for (StateGameEnum state : {StateGameEnum::Pause, StateGameEnum::Menu}) {
        SetGameState(state);
        // Two seconds, far more than the 0.3 left, so a timer still running in either state would
        // have ended the match.
        Frames(120);
        EXPECT_NEAR(TimeLeft(), 0.3f, 1e-3f);
        EXPECT_FALSE(game->LastOutcome().decided);
    }
    SetGameState(StateGameEnum::Game);
    // These 18 frames use up the remaining 0.3 seconds. The end is noticed on a later tick, for
    // which two more frames are allowed.
    Frames(18);
    EXPECT_FALSE(game->LastOutcome().decided) << "ends one tick after crossing zero";
    Frames(2);
    EXPECT_TRUE(game->LastOutcome().decided);
    EXPECT_TRUE(game->LastOutcome().timerEnd);
}

TEST_F(ScoreTimerTest, ListenersHearTheTimeAndTheLevelsFullLength) {
    Start();
    RecordingTimerListener listener, never;
    levels->AddTimerListener(&listener);
    // Adding the same listener again must have no effect, or 30 frames would give 60 calls.
    // Removing one that was not added must do no harm.
    levels->AddTimerListener(&listener);
    levels->RemoveTimerListener(&never);
    levels->RestartTimer(15);  // an extra time
    SetGameState(StateGameEnum::Game);
    Frames(30);
    ASSERT_EQ(listener.calls.size(), 30u) << "registered once";
    for (std::size_t i = 0; i < listener.calls.size(); ++i) {
        // The full length stays at the level's 60 seconds even though the timer was restarted with
        // 15.
        EXPECT_FLOAT_EQ(listener.calls[i].needTime, LEVEL_SECONDS);
        // Call i arrives after i + 1 ticks, so the first already reports 15 - 1/60, about 14.983.
        EXPECT_NEAR(listener.calls[i].time, 15.0f - static_cast<float>(i + 1) / 60.0f, 1e-3f);
    }
    EXPECT_TRUE(never.calls.empty());
    levels->RemoveTimerListener(&listener);
    Frames(10);
    EXPECT_EQ(listener.calls.size(), 30u);
}

}  // namespace
}  // namespace match_test
