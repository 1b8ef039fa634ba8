/*
 * Checks the list of characters in a match: its order and indices, adding and removing, the search
 * for the nearest bot, and the distances fed to the bots. Most tests start a match with light test
 * bots, place them by hand and question the roster directly, with an inactive object standing for
 * a dead character. The last test uses an arena of real bots instead, because it checks what
 * starting the game does to their states. Bots are counted from zero in the helpers, but the
 * player holds index 0 in the roster, so bot i sits at index i + 1.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/bots/BotArenaFixture.h"

namespace character_test {
namespace {

using State = fidgo::Character::State;

class RosterTest : public CharacterWorldFixture {
protected:
    // Fills bots_ once, right after the match starts. The pointers are not refreshed, so a test
    // that destroys bots must hold engine refs to look at them afterwards. A failed assertion here
    // returns from this helper only, not from the calling test.
    void Start(int bots) {
        MatchSetup setup;
        setup.bots = bots;
        StartMatch(setup);
        bots_ = Bots();
        ASSERT_EQ(static_cast<int>(bots_.size()), bots);
    }

    // The cast is unchecked and relies on the match being filled with TestBot objects; at() throws
    // on an index past the bots started.
    TestBot& Bot(int i) const { return *static_cast<TestBot*>(bots_.at(static_cast<std::size_t>(i))); }

    std::vector<fidgo::Character*> bots_;
};

TEST_F(RosterTest, ThePlayerComesFirstAndEveryPositionIsTheIndex) {
    Start(3);
    const auto characters = roster->Characters();
    ASSERT_EQ(characters.size(), 4u);
    EXPECT_EQ(characters[0], static_cast<fidgo::IDamageReceiver*>(GetPlayer()));
    EXPECT_EQ(roster->Player(), characters[0]);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        auto* character = characters[i]->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
        EXPECT_EQ(character->IndexCharacter(), static_cast<int>(i));
    }
    EXPECT_EQ(Bot(0).GetGameObject()->GetName(), "BOT_1");

    roster->AddCharacter(&Bot(1));
    roster->AddCharacter(GetPlayer());
    EXPECT_EQ(roster->Characters(), characters) << "registering twice leaves one entry";
}

TEST_F(RosterTest, ClearingLeavesExactlyThePlayer) {
    Start(3);
    // Refs are taken before clearing because they turn false once their object is destroyed, where
    // the raw pointers in bots_ would dangle.
    std::vector<engine::Ref<fidgo::Character>> bots(bots_.begin(), bots_.end());
    roster->ClearCharacters();
    ASSERT_EQ(roster->Characters().size(), 1u);
    EXPECT_EQ(roster->Characters()[0], roster->Player());
    Frames(1);
    for (const auto& bot : bots) EXPECT_FALSE(bot) << "destroyed";
    EXPECT_NE(GetPlayer(), nullptr);
}

TEST_F(RosterTest, RemovingDestroysOnlyWhenAsked) {
    Start(2);
    engine::Ref<fidgo::Character> kept(&Bot(0)), gone(&Bot(1));
    roster->RemoveBehaviour(&Bot(0), false);
    roster->RemoveBehaviour(&Bot(1), true);
    roster->RemoveBehaviour(&Bot(1), true);  // no longer registered: nothing more happens
    Frames(1);
    // Still alive, though no longer in the roster: with both bots unregistered only the player is
    // left in it.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_EQ(roster->Characters().size(), 1u);
}

TEST_F(RosterTest, TheNearestLiveBotWinsAndTiesKeepTheEarlierOne) {
    Start(3);
    Place(*GetPlayer(), {0, 0, 1});
    Place(Bot(0), {4, 0, 0});
    Place(Bot(1), {-4, 0, 0});
    Place(Bot(2), {0, 0, 10});
    Frames(1);
    struct Case {
        const char* name;
        glm::vec3 target;
        int deadBot;  // -1: all alive
        int nearest;  // index of the bot found
        float distance;
    };
    // Bots 1 to 3 stand at (4, 0, 0), (-4, 0, 0) and (0, 0, 10). In the second row the player is 0
    // away from the target, yet bot 1 is found at sqrt(16 + 1). In the last row bot 1 would be 1
    // away but is dead, which leaves bot 2 at 7 ahead of bot 3 at about 10.4.
    const std::vector<Case> cases = {
        {"tie between bots 1 and 2", {0, 0, 0}, -1, 1, 4},
        {"the player does not count", {0, 0, 1}, -1, 1, std::sqrt(17.0f)},
        {"nearest by far", {0, 0, 9}, -1, 3, 1},
        {"a dead bot is skipped", {3, 0, 0}, 0, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets every bot again for each row, so one switched off for an earlier row comes back.
        // deadBot counts from 0 while nearest is a roster index, hence the - 1 further down.
        for (int i = 0; i < 3; ++i) Bot(i).GetGameObject()->SetActive(i != c.deadBot);
        fidgo::IDamageReceiver* found = nullptr;
        float distance = 0;
        ASSERT_TRUE(roster->TryGetNearNpc(c.target, found, distance));
        EXPECT_EQ(found, static_cast<fidgo::IDamageReceiver*>(&Bot(c.nearest - 1)));
        EXPECT_NEAR(distance, c.distance, 0.01f);
        glm::vec3 position;
        ASSERT_TRUE(roster->TryGetNearNpcPosition(c.target, position));
        EXPECT_EQ(position, Bot(c.nearest - 1).GetTransform()->GetPosition());
    }
}

TEST_F(RosterTest, WithoutALiveBotTheQueriesFindNothing) {
    Start(1);
    Bot(0).GetGameObject()->SetActive(false);
    // The outputs start with values a failed search must not leave behind, which shows that it
    // overwrites them with null, -1 and the zero vector.
    fidgo::IDamageReceiver* found = &Bot(0);
    float distance = 5;
    EXPECT_FALSE(roster->TryGetNearNpc({0, 0, 0}, found, distance));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(distance, -1);
    glm::vec3 position{1, 2, 3};
    EXPECT_FALSE(roster->TryGetNearNpcPosition({0, 0, 0}, position));
    EXPECT_EQ(position, glm::vec3(0.0f));
}

TEST_F(RosterTest, TheDistanceFeedRunsEveryThirdFrameOfPlayBetweenLiveCharacters) {
    Start(3);
    Place(*GetPlayer(), {0, 0, 0});
    Place(Bot(0), {3, 0, 0});
    Place(Bot(1), {3, 0, 4});
    Place(Bot(2), {-3, 0, 0});
    Bot(2).GetGameObject()->SetActive(false);
    Frames(1);
    auto clearReports = [this] {
        for (int i = 0; i < 3; ++i) Bot(i).distanceReports.clear();
    };

    for (auto state : {fidgo::StateGameEnum::Menu, fidgo::StateGameEnum::Pause}) {
        clearReports();
        SetGameState(state);
        Frames(30);
        EXPECT_TRUE(Bot(0).distanceReports.empty()) << "state " << static_cast<int>(state);
    }

    clearReports();
    SetGameState(fidgo::StateGameEnum::Game);
    Frames(1);
    // Two reports, not three: the dead bot is not reported to the others either. They arrive in
    // roster order, the player first and then the bot at (3, 0, 4), which is 4 away from this one.
    ASSERT_EQ(Bot(0).distanceReports.size(), 2u);
    EXPECT_EQ(Bot(0).distanceReports[0].other, roster->Player());
    EXPECT_NEAR(Bot(0).distanceReports[0].distance, 3, 0.01f);
    EXPECT_EQ(Bot(0).distanceReports[1].other, static_cast<fidgo::IDamageReceiver*>(&Bot(1)));
    EXPECT_NEAR(Bot(0).distanceReports[1].distance, 4, 0.01f);
    EXPECT_EQ(Bot(1).distanceReports.size(), 2u);
    EXPECT_TRUE(Bot(2).distanceReports.empty()) << "dead";

    clearReports();
    Frames(30);
    // Any 30 consecutive frames hold ten feeds of one in three, wherever the count stood when the
    // reports were cleared. With two live others that makes 20 reports.
    EXPECT_EQ(Bot(0).distanceReports.size(), 2u * 10) << "one feed every three frames";
}

// The roster starts the real bots (with their navigation) when play starts.
class RosterStartTest : public bot_test::BotArenaFixture {};

TEST_F(RosterStartTest, StartGameStartsEveryBotAndLeavesThePlayer) {
    bot_test::Arena arena;
    arena.bots = 3;
    BuildArena(arena);
    for (fidgo::AI* bot : AIs()) ASSERT_EQ(bot->CurrentCharacterState(), State::RoundEnd);
    // Taken before the game starts, so the comparison at the end covers both the state change and
    // the roster's start call.
    const State playerState = GetPlayer()->CurrentCharacterState();
    SetGameState(fidgo::StateGameEnum::Game);
    roster->StartGame();
    ASSERT_EQ(AIs().size(), 3u);
    for (fidgo::AI* bot : AIs()) {
        EXPECT_NE(bot->CurrentCharacterState(), State::RoundEnd) << bot->GetGameObject()->GetName();
        EXPECT_NE(bot->CurrentStateType(), fidgo::EnemyStateType::EndGame);
    }
    EXPECT_EQ(GetPlayer()->CurrentCharacterState(), playerState);
}

}  // namespace
}  // namespace character_test
