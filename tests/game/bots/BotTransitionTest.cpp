/*
 * Runs the bot's state changes as a table: each row arranges a situation, triggers one event and
 * names the bot state and character state that must follow. A single parameterised test configures
 * and builds the arena, starts play unless the row opts out, then calls the row's arrange, act and
 * check in that order. The rows are lambdas and free functions that get the running fixture and
 * the bot, so a new transition needs a new row and no new test body. Many events take effect only
 * at a dispatch, which is why rows step dispatches explicitly.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BotArenaFixture.h"
#include "engine/core/Transform.h"
#include "game/bots/ChaseState.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Push.h"
#include "game/match/FidgoObject.h"

namespace bot_test {
namespace {

using fidgo::AI;
using fidgo::EnemyStateType;
using State = fidgo::Character::State;
using fidgo::StateGameEnum;

// Declared ahead because the two types need each other: a row's functions take the fixture, and
// the fixture is parameterised by the row.
class BotTransitionTest;

// One row of the bot's transition table: a bot in a starting situation, an event, and where the
// bot ends up.
struct Transition {
    // Also becomes the suffix of the gtest name, so it must be unique in the table and made of
    // letters, digits and underscores.
    std::string name;
    // May be empty, in which case the test goes straight from the start of play to the event.
    std::function<void(BotTransitionTest&, AI&)> arrange;
    // Called without a test for emptiness, so each row must supply one, even if it does nothing;
    // an empty std::function would throw.
    std::function<void(BotTransitionTest&, AI&)> act;
    EnemyStateType expected;
    State expectedCharacter;
    // Anything else the row promises.
    std::function<void(BotTransitionTest&, AI&)> check = {};
    // The configuration of the bot: the wandering chance, the spell length, other fields.
    float changeMove = 0;
    // With the default chance of 0 and this short spell, a decision goes for a bubble as long as
    // there is one to take. Rows that need a lasting wander set 1 and 100 instead.
    float timeMove = 0.1f;
    nlohmann::ordered_json overrides = {};
    // Play has started (the Game state, then the roster's StartGame) before `arrange`.
    bool started = true;
};

void PrintTo(const Transition& row, std::ostream* os) { *os << row.name; }

// The using declarations make the fixture's members public, because the table's functions are not
// members of the class and could not reach protected ones. A row that needs another helper needs
// another line here.
class BotTransitionTest : public BotArenaFixture, public testing::WithParamInterface<Transition> {
public:
    using BotArenaFixture::GiveAllBubblesTo;
    using BotArenaFixture::Logs;
    using BotArenaFixture::NextDispatch;
    using BotArenaFixture::roster;
    using BotArenaFixture::RunUntil;
    using BotArenaFixture::Seconds;
    using BotArenaFixture::SetGameState;
};

using T = BotTransitionTest;

const glm::vec3 KICK{0, 0, 3};

// Has the signature of arrange and act, so rows can name it directly as their event.
void Kick(T&, AI& bot) { bot.BeginKick(KICK, 0.5f); }

// A kick starts the push with the hit's direction and length.
void Kicked(T&, AI& bot) {
    const fidgo::Push& push = *bot.GetGameObject()->GetComponent<fidgo::Push>();
    EXPECT_EQ(push.MoveDirection(), KICK);
    // The values differ from those of the kick in the ignored-kick row, (1, 0, 0) for 2 s, so the
    // checks can tell which of two kicks is in force.
    EXPECT_FLOAT_EQ(push.Kick().Duration(), 0.5f);
}

void Dispatches(T& t, int count) {
    for (int i = 0; i < count; ++i) t.NextDispatch();
}

// Rows are filled by position, so the order of the fields in Transition matters and inserting one
// shifts the values after it. Fields left off at the end keep their defaults; a row that sets only
// the last one, started, has to spell out those before it. In a row ending in {}, 1, 100 there is
// no check, the wandering chance is 1 and the spell is 100 s.
const std::vector<Transition> TRANSITIONS = {
    {"CreationLeavesTheBotInEndGame", {}, [](T&, AI&) {}, EnemyStateType::EndGame, State::RoundEnd, {}, 0, 0.1f, {},
     false},
    {"TheFirstGameNotificationMakesIdleCurrentAndKeepsRoundEnd", {},
     [](T& t, AI&) { t.SetGameState(StateGameEnum::Game); }, EnemyStateType::Idle, State::RoundEnd, {}, 0, 0.1f, {},
     false},
    {"StartGameTakesTheFirstDecision", [](T& t, AI&) { t.SetGameState(StateGameEnum::Game); },
     [](T& t, AI&) { t.roster->StartGame(); }, EnemyStateType::Chase, State::Chase, {}, 0, 0.1f, {}, false},
    {"AFirstDecisionThatRollsAWanderMoves", {}, [](T&, AI&) {}, EnemyStateType::Move, State::Move, {}, 1, 100},
    {"IdleWithoutATargetMovesAtTheNextDispatch",
     [](T& t, AI& bot) {
         // Owning every bubble leaves the bot nothing to go for. Idle is set last, so the state
         // that the two calls before it leave behind does not matter.
         t.GiveAllBubblesTo(bot.IndexCharacter());
         bot.CheckFidgo(false);
         bot.ChangeState(EnemyStateType::Idle);
     },
     [](T& t, AI&) { t.NextDispatch(); }, EnemyStateType::Move, State::Move},
    {"IdleWithATargetStaysIdle", [](T&, AI& bot) { bot.ChangeState(EnemyStateType::Idle); },
     [](T& t, AI&) { Dispatches(t, 3); }, EnemyStateType::Idle, State::None},
    {"MoveDuringASpellStaysMoveAndCountsDispatchedTime", {}, [](T& t, AI&) { Dispatches(t, 2); },
     EnemyStateType::Move, State::Move, [](T&, AI& bot) { EXPECT_NEAR(bot.TimerMove(), 2.0f / 60.0f, 1e-4f); }, 1,
     100},
    {"MoveAfterTheSpellDecidesForABubble", [](T&, AI& bot) { bot.ChangeState(EnemyStateType::Move); },
     [](T& t, AI&) { t.NextDispatch(); }, EnemyStateType::Chase, State::Chase},
    {"ChaseAtItsBubbleGoesOnToTheNextOne", {},
     [](T& t, AI& bot) {
         const engine::Transform* first = bot.GetGameObject()->GetComponent<fidgo::ChaseState>()->Target();
         // A fatal assertion inside a row leaves only this lambda; the test body goes on and still
         // compares the final states.
         ASSERT_NE(first, nullptr);
         // The jump line in the log marks the arrival at a bubble. The target is read again only
         // after it, since until then it may rightly still be the first one.
         ASSERT_TRUE(t.RunUntil([&] { return t.Logs().Count("JUMP= BOT_1") > 0; }, 5));
         const engine::Transform* next = bot.GetGameObject()->GetComponent<fidgo::ChaseState>()->Target();
         EXPECT_NE(next, nullptr);
         EXPECT_NE(next, first);
     },
     EnemyStateType::Chase, State::Chase},
    {"ChaseWhoseBubbleSomeoneElseTookGoesOnAtOnce", {},
     [](T& t, AI& bot) {
         const engine::Transform* first = bot.GetGameObject()->GetComponent<fidgo::ChaseState>()->Target();
         ASSERT_NE(first, nullptr);
         // Character 0 is the player, so the bubble is lost to someone else while the bot is still
         // on its way.
         first->GetGameObject()->GetComponent<fidgo::FidgoObject>()->GetDamage(
             fidgo::InfoAttack(0, engine::Color(1, 1, 1)));
         t.NextDispatch();
         const engine::Transform* next = bot.GetGameObject()->GetComponent<fidgo::ChaseState>()->Target();
         EXPECT_NE(next, nullptr);
         EXPECT_NE(next, first) << "walks on to a sunk bubble";
         // Without a jump line the bot has not arrived anywhere, so the new target comes from
         // losing the bubble and not from reaching it.
         EXPECT_EQ(t.Logs().Count("JUMP= BOT_1"), 0);
     },
     EnemyStateType::Chase, State::Chase},
    {"MoveStandingStillJumps", {}, [](T& t, AI&) { t.Seconds(0.8f); }, EnemyStateType::Jump, State::Jump, {}, 1, 100,
     {{"_moveSpeed", 0}}},
    {"ChaseStandingStillJumps", {}, [](T& t, AI&) { t.Seconds(0.8f); }, EnemyStateType::Jump, State::Jump, {}, 0, 0.1f,
     {{"_moveSpeed", 0}}},
    {"JumpLandsIntoADecisionNoSoonerThanItsCooldown", [](T&, AI& bot) { bot.Jump(); },
     [](T& t, AI& bot) {
         int frames = 0;
         // The comma operator counts a frame at each call of the condition before testing the
         // state. At 60 frames a second, 18 of them are 0.3 s.
         ASSERT_TRUE(t.RunUntil([&] { return ++frames, bot.CurrentStateType() != EnemyStateType::Jump; }, 3));
         EXPECT_GE(frames, 18) << "landed within 0.3 s of the take-off";
     },
     EnemyStateType::Chase, State::Chase},
    {"KickWhileChasingPushes", {}, Kick, EnemyStateType::Push, State::Push, Kicked},
    {"KickWhileWanderingPushes", [](T&, AI& bot) { bot.ChangeState(EnemyStateType::Move); }, Kick,
     EnemyStateType::Push, State::Push, Kicked},
    {"KickWhileIdlePushes", [](T&, AI& bot) { bot.ChangeState(EnemyStateType::Idle); }, Kick, EnemyStateType::Push,
     State::Push, Kicked},
    {"KickWhileJumpingPushes", [](T&, AI& bot) { bot.Jump(); }, Kick, EnemyStateType::Push, State::Push, Kicked},
    {"KickDuringAPushIsIgnored", [](T&, AI& bot) { bot.BeginKick({1, 0, 0}, 2); }, Kick, EnemyStateType::Push,
     State::Push,
     [](T&, AI& bot) {
         const fidgo::Push& push = *bot.GetGameObject()->GetComponent<fidgo::Push>();
         // The first kick stays in force: had the second one replaced it, direction and duration
         // would read (0, 0, 3) and 0.5.
         EXPECT_EQ(push.MoveDirection(), glm::vec3(1, 0, 0));
         EXPECT_FLOAT_EQ(push.Kick().Duration(), 2);
     }},
    {"KickInEndGameChangesNoState", [](T& t, AI&) { t.SetGameState(StateGameEnum::Pause); }, Kick,
     EnemyStateType::EndGame, State::RoundEnd},
    {"PushOverDecides", [](T&, AI& bot) { bot.BeginKick({0, 0, 1}, 0.1f); },
     [](T& t, AI&) {
         // 0.2 s outlasts the push of 0.1 s; the dispatch after it gives the bot the chance to
         // decide.
         t.Seconds(0.2f);
         t.NextDispatch();
     },
     EnemyStateType::Chase, State::Chase},
    {"PushStillRunningStaysPush", [](T&, AI& bot) { bot.BeginKick({0, 0, 0.5f}, 5); },
     [](T& t, AI&) { Dispatches(t, 2); }, EnemyStateType::Push, State::Push},
    {"PauseFreezesTheBotInEndGame", {}, [](T& t, AI&) { t.SetGameState(StateGameEnum::Pause); },
     EnemyStateType::EndGame, State::RoundEnd,
     [](T&, AI& bot) { EXPECT_EQ(bot.LastState(), EnemyStateType::Chase); }},
    {"MenuFreezesTheBotInEndGame", [](T&, AI& bot) { bot.ChangeState(EnemyStateType::Move); },
     [](T& t, AI&) { t.SetGameState(StateGameEnum::Menu); }, EnemyStateType::EndGame, State::RoundEnd,
     [](T&, AI& bot) { EXPECT_EQ(bot.LastState(), EnemyStateType::Move); }},
    {"TheReturnToGameResumesTheRememberedState", [](T& t, AI&) { t.SetGameState(StateGameEnum::Pause); },
     [](T& t, AI&) { t.SetGameState(StateGameEnum::Game); }, EnemyStateType::Chase, State::Chase},
    // A second notification outside Game remembers EndGame itself.
    {"TheReturnToGameAfterTwoPausesStaysInEndGame",
     [](T& t, AI&) {
         t.SetGameState(StateGameEnum::Pause);
         t.SetGameState(StateGameEnum::Pause);
     },
     [](T& t, AI&) { t.SetGameState(StateGameEnum::Game); }, EnemyStateType::EndGame, State::RoundEnd},
    {"FallingBelowThePlatformChangesNoState", {},
     [](T& t, AI& bot) {
         const glm::vec3 at = bot.GetTransform()->GetPosition();
         // Only the height changes, so the bot is below the platform at once without a push or a
         // jump that would change its state by itself.
         bot.GetTransform()->SetPosition({at.x, -3, at.z});
         t.NextDispatch();
     },
     EnemyStateType::Chase, State::Chase, [](T& t, AI&) { EXPECT_EQ(t.Logs().Count("AI DEATH"), 1); }},
};

TEST_P(BotTransitionTest, EndsInTheExpectedState) {
    const Transition& row = GetParam();
    // The configuration has to be in place before the arena is built, as the bot is created there.
    botConfig = Config(row.changeMove, row.timeMove, row.overrides);
    BuildArena();
    AI& bot = Bot();
    // Rows that opt out begin with the freshly built bot, still in EndGame, and send the Game
    // state or StartGame themselves to look at each step alone.
    if (row.started) StartPlay();
    if (row.arrange) row.arrange(*this, bot);
    row.act(*this, bot);
    // The streamed name makes a failure readable, and the two states are compared separately
    // because they can differ: after the first Game notification the bot is Idle while the
    // character is still in RoundEnd.
    EXPECT_EQ(bot.CurrentStateType(), row.expected) << fidgo::ToString(bot.CurrentStateType());
    EXPECT_EQ(bot.CurrentCharacterState(), row.expectedCharacter);
    if (row.check) row.check(*this, bot);
}

INSTANTIATE_TEST_SUITE_P(Table, BotTransitionTest, testing::ValuesIn(TRANSITIONS),
                         [](const testing::TestParamInfo<Transition>& info) { return info.param.name; });

}  // namespace
}  // namespace bot_test
