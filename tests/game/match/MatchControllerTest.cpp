/*
 * Plays whole matches through FidgoGame and checks how they end: who won, the player's place,
 * which screen appears, and whether extra time or an extra life is offered. Start builds the match
 * and then registers the result screens and, if asked, the offer screens; a test hands out bubbles
 * with Own, calls Play, and ends the match by running the timer out or by calling EndGame. An
 * accepted offer puts the same match back into play, so a test can end it again and see that the
 * offer is not repeated. Each reported end is collected in ends.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"
#include "game/profile/DataManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenExtraLife.h"
#include "game/ui/screens/ScreenExtraTime.h"
#include "game/ui/screens/ScreenFail.h"
#include "game/ui/screens/ScreenGame.h"
#include "game/ui/screens/ScreenWin.h"

namespace match_test {
namespace {

using character_test::CharacterWorldFixture;
using character_test::MatchSetup;
using fidgo::StateGameEnum;

constexpr int FRAMES_PER_SECOND = 60;
constexpr int REWARD = 100;  // the character world's level

// The screen starts on an inactive node and is appended to the GUIController's list. Call it after
// StartMatch, as Start does, and only once per screen type.
template <class T>
T* AddScreen(const char* name) {
    engine::RectTransform* node = engine::RectTransform::CreateNode(name);
    auto* screen = node->GetGameObject()->AddComponent<T>();
    node->GetGameObject()->SetActive(false);
    fidgo::GUIController::Instance()->screens.emplace_back(screen);
    return screen;
}

// The time scale is global, so a test that leaves it at 0 would stop scaled time for the tests
// that follow.
struct TimeScaleGuard {
    ~TimeScaleGuard() { engine::Time::SetTimeScale(1); }
};

class MatchControllerTest : public CharacterWorldFixture {
protected:
    // A match of the player and `bots` bots on `bubbles` bubbles, with the fail and win screens
    // and, when asked, the two offer screens.
    void Start(int bots, int bubbles, bool offers = true, int timeLevel = 60) {
        MatchSetup setup;
        setup.bots = bots;
        setup.timeLevel = timeLevel;
        // The bubbles stand in a row one metre apart, starting at x = -5.
        for (int i = 0; i < bubbles; ++i) setup.bubbles.push_back({{static_cast<float>(i) - 5, 0, 10}, false, false});
        StartMatch(setup);
        fail = AddScreen<fidgo::ScreenFail>("Fail");
        win = AddScreen<fidgo::ScreenWin>("Win");
        // Without these screens both pointers stay null, so tests that pass false must not use
        // them.
        if (offers) {
            extraTime = AddScreen<fidgo::ScreenExtraTime>("ExtraTime");
            extraLife = AddScreen<fidgo::ScreenExtraLife>("ExtraLife");
        }
        // Each end adds one entry, so the size of ends also shows whether a second EndGame was
        // ignored.
        game->OnEndGameAction.Add([this](bool isWin) { ends.push_back(isWin); });
    }

    // Bubble i goes to character `owner`.
    void Own(std::size_t bubble, int owner) { Bubbles().at(bubble)->GetDamage(fidgo::InfoAttack(owner, engine::Color(1, 0, 0))); }
    static StateGameEnum State() { return fidgo::GameManager::Instance()->CurrentStateGame(); }
    // Stops at the first frame on which the match has ended; false means that the frames ran out
    // first.
    bool RunUntilEnd(int frames) {
        for (int i = 0; i < frames && !game->IsEndGame(); ++i) Frames(1);
        return game->IsEndGame();
    }

    fidgo::ScreenFail* fail = nullptr;
    fidgo::ScreenWin* win = nullptr;
    fidgo::ScreenExtraTime* extraTime = nullptr;
    fidgo::ScreenExtraLife* extraLife = nullptr;
    std::vector<bool> ends;
};

// The parameter says whether the player has drawn level by the time the extra seconds run out.
class ExtraTimeTest : public MatchControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExtraTimeTest, ATimerEndBehindABotOffersFifteenSecondsOnce) {
    const bool playerFirstAtTheEnd = GetParam();
    // The level lasts one second, and RunUntilEnd below allows two. The bot holds two bubbles, the
    // player one, and the fourth stays free for the second half of the test.
    Start(1, 4, true, 1);
    Own(0, 1);
    Own(1, 1);
    Own(2, 0);
    game->Play();
    ASSERT_TRUE(RunUntilEnd(2 * FRAMES_PER_SECOND));
    EXPECT_TRUE(game->LastOutcome().timerEnd);
    EXPECT_FALSE(game->LastOutcome().won);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(State(), StateGameEnum::Pause);
    EXPECT_TRUE(extraTime->IsShowed());
    EXPECT_FALSE(extraLife->IsShowed());
    EXPECT_FALSE(fail->IsShowed()) << "prepared, not shown";
    EXPECT_EQ(fail->Place(), 2);
    EXPECT_FALSE(screenGame->IsShowed());
    ASSERT_TRUE(extraTime->OnSuccessWatch);

    Logs().Clear();
    // The test accepts the offer by hand: it calls the success callback, then hides the screen.
    // The match has to be running again after both steps.
    extraTime->OnSuccessWatch();
    fidgo::GUIController::Instance()->HideScreen(extraTime);
    EXPECT_EQ(Logs().Count("Добавить время"), 1);
    EXPECT_EQ(State(), StateGameEnum::Game);
    EXPECT_FALSE(game->IsEndGame());
    EXPECT_FLOAT_EQ(levels->Timer()->GetTime(), 15.0f);
    EXPECT_TRUE(screenGame->IsShowed());
    EXPECT_EQ(Bubbles()[2]->OwnerObject(), 0) << "the player keeps its bubbles";
    EXPECT_EQ(levels->ScoreLevels()[0].Score(), 1);

    if (playerFirstAtTheEnd) Own(3, 0);  // two all: ties go to the player
    // The 15 extra seconds get one second of margin.
    ASSERT_TRUE(RunUntilEnd(16 * FRAMES_PER_SECOND));
    EXPECT_TRUE(game->LastOutcome().timerEnd);
    EXPECT_EQ(game->LastOutcome().won, playerFirstAtTheEnd);
    EXPECT_FALSE(extraTime->IsShowed()) << "offered once per match";
    EXPECT_EQ(fail->IsShowed(), !playerFirstAtTheEnd);
    // The fail screen is up at once, but the win screen comes 1.5 s after the end, so two seconds
    // are enough for it.
    Frames(2 * FRAMES_PER_SECOND);
    EXPECT_EQ(win->IsShowed(), playerFirstAtTheEnd);
}

class MatchMusicTest : public MatchControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(MatchMusicTest, PlayStartsTheTrackOfTheLevelsTurnForThisWorldOnly) {
    const int level = GetParam();
    // The level id is set before the match is built. With two tracks an even level gets the first
    // and an odd one the second: level 4 plays track_a, level 7 track_b.
    fidgo::DataManager::Instance()->SetIdLevel(level);
    MatchSetup setup;
    setup.music = {engine::AudioClip("track_a"), engine::AudioClip("track_b")};
    StartMatch(setup);
    auto& sounds = static_cast<engine::NullSoundPlayer&>(engine::SoundPlayer::Get());
    EXPECT_TRUE(sounds.Voices().empty()) << "silent behind the menu";
    game->Play();
    ASSERT_EQ(sounds.Voices().size(), 1u);
    const auto& music = sounds.Voices().begin()->second;
    EXPECT_EQ(music.clip.name, level % 2 == 0 ? "track_a" : "track_b");
    EXPECT_TRUE(music.music && music.loop);
    EXPECT_FALSE(music.keep) << "the match's music ends with its world";
}

INSTANTIATE_TEST_SUITE_P(Levels, MatchMusicTest, ::testing::Values(0, 1, 4, 7));

INSTANTIATE_TEST_SUITE_P(Match, ExtraTimeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstAfterwardsWins" : "SecondAfterwardsFails"; });

TEST_F(MatchControllerTest, DyingWhileLeadingRanksLastThenTheExtraLifeIsOfferedOnce) {
    // The player holds two of the three bubbles and the second bot one, so the player leads until
    // the death.
    Start(2, 3);
    Own(0, 0);
    Own(1, 0);
    Own(2, 2);
    game->Play();
    Frames(5);
    ASSERT_EQ(levels->GetPlacePlayer(), 1);
    // The first argument says whether the match was won, the second whether the timer ended it;
    // two false values are a death. Dying overrides the score, so the leader drops from first to
    // third.
    game->EndGame(false, false);
    EXPECT_FALSE(game->LastOutcome().won);
    EXPECT_EQ(game->LastOutcome().place, 3);
    EXPECT_EQ(fail->Place(), 3) << "last of three";
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(extraLife->IsShowed());
    EXPECT_FALSE(extraTime->IsShowed());
    EXPECT_FALSE(fail->IsShowed());

    fidgo::Player* player = GetPlayer();
    const glm::vec3 spawn = game->SpawnController()->CurrentLocation()->SpawnPointsTransform().front()->GetPosition();
    // Moving the player three metres away on both axes makes the return to the spawn point
    // visible.
    Place(*player, spawn + glm::vec3(3, 0, 3));
    Logs().Clear();
    extraLife->OnSuccessWatch();
    fidgo::GUIController::Instance()->HideScreen(extraLife);
    EXPECT_EQ(Logs().Count("Возрождение"), 1);
    EXPECT_EQ(State(), StateGameEnum::Game);
    EXPECT_NEAR(player->GetTransform()->GetPosition().x, spawn.x, 1e-3f);
    EXPECT_NEAR(player->GetTransform()->GetPosition().z, spawn.z, 1e-3f);
    const float timeLeft = levels->Timer()->GetTime();
    // Thirty frames are half a second, which has to come off the time left before the revival
    // rather than off a fresh timer.
    Frames(30);
    EXPECT_NEAR(levels->Timer()->GetTime(), timeLeft - 0.5f, 1e-3f) << "the timer carries on";

    // The extra life is already used, so this death goes straight to the fail screen and reports a
    // second end.
    game->EndGame(false, false);
    EXPECT_FALSE(extraLife->IsShowed());
    EXPECT_TRUE(fail->IsShowed()) << "the second death fails at once";
    EXPECT_EQ(ends, (std::vector<bool>{false, false}));
}

TEST_F(MatchControllerTest, AWinShowsItsScreenAfterOneAndAHalfRealSeconds) {
    Start(1, 2);
    Own(0, 0);
    game->Play();
    Frames(5);
    TimeScaleGuard guard;
    engine::Time::SetTimeScale(0);  // the delay runs on real time
    game->EndGame(true, true);
    game->EndGame(false, false);  // ignored: the match has ended
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(game->LastOutcome().won);
    EXPECT_EQ(GetPlayer()->CurrentCharacterState(), fidgo::Character::State::Win);
    // The two waits bracket the delay: 84 frames are 1.4 s, and 12 more make 1.6 s.
    Frames(static_cast<int>(1.4f * FRAMES_PER_SECOND));
    EXPECT_FALSE(win->IsShowed());
    Frames(static_cast<int>(0.2f * FRAMES_PER_SECOND));
    EXPECT_TRUE(win->IsShowed());
    EXPECT_EQ(win->Reward(), REWARD);
    EXPECT_FALSE(screenGame->IsShowed());
    EXPECT_FALSE(fail->IsShowed());
    EXPECT_FALSE(extraLife->IsShowed());
    EXPECT_EQ(ends.size(), 1u);
}

// The parameter chooses the kind of end: true for the timer, false for a death.
class MissingOfferTest : public MatchControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissingOfferTest, AMissingOfferScreenCountsAsDeclined) {
    const bool isTimerEnd = GetParam();
    Start(1, 2, false);
    Own(0, 1);
    game->Play();
    Frames(2);
    // In the timer case the first argument is true as well, yet the match is lost: the bot holds a
    // bubble and the player none, so the fail screen shows second place.
    game->EndGame(isTimerEnd, isTimerEnd);
    EXPECT_TRUE(fail->IsShowed());
    EXPECT_EQ(fail->Place(), 2);
    // Each kind of end uses up only its own offer: a timer end leaves the extra life available,
    // and a death leaves the extra time.
    EXPECT_EQ(game->IsCanExtraTimer(), !isTimerEnd) << "the offer is used up all the same";
    EXPECT_EQ(game->IsCanExtraLife(), isTimerEnd);
}

INSTANTIATE_TEST_SUITE_P(Match, MissingOfferTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TimerEnd" : "Death"; });

}  // namespace
}  // namespace match_test
