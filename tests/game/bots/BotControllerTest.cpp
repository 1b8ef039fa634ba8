/*
 * Runs bots in a simulated arena and checks how they change state, jump, wander, chase, fall,
 * freeze outside play and take bubbles. Every test calls BuildArena first, after setting botConfig
 * when it needs its own chances or spell length, because the bots are built from that
 * configuration. StartPlay comes next wherever the bot has to act, since its requests are refused
 * until then. Tests then advance time with Frames, Seconds or NextDispatch, or call the bot
 * directly and look at the result before another frame runs. State changes are read from the list
 * filled by Record, and refusals from the captured log.
 */
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "BotArenaFixture.h"
#include "engine/assets/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/bots/AttackZoneChecker.h"
#include "game/bots/ChaseState.h"
#include "game/bots/EnemyState.h"
#include "game/bots/MoveState.h"
#include "game/bots/VisibilityFidgoChecker.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharactersController.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/TriggerEventReceiver.h"
#include "game/match/FidgoModel.h"
#include "game/match/FidgoObject.h"

namespace bot_test {
namespace {

using fidgo::AI;
using fidgo::EnemyState;
using fidgo::EnemyStateType;
using State = fidgo::Character::State;
using fidgo::StateGameEnum;

// The character state each bot state stands for; Fall, Stand and Death have none.
const std::map<EnemyStateType, State> MAPPING = {
    {EnemyStateType::Idle, State::None},   {EnemyStateType::Move, State::Move},
    {EnemyStateType::Jump, State::Jump},   {EnemyStateType::Push, State::Push},
    {EnemyStateType::Chase, State::Chase}, {EnemyStateType::EndGame, State::RoundEnd},
};

// The nine types include the three without an entry in MAPPING, so that loops over this list also
// cover the refusals. It is kept by hand: a type missing here is skipped silently by those loops.
constexpr EnemyStateType ALL_TYPES[] = {
    EnemyStateType::Idle, EnemyStateType::Move,  EnemyStateType::Jump,  EnemyStateType::Push,   EnemyStateType::Chase,
    EnemyStateType::Fall, EnemyStateType::Stand, EnemyStateType::Death, EnemyStateType::EndGame,
};

// Shares the helpers for looking into a bot. Google Test builds a new fixture object for each
// test, so the recorded changes start empty every time.
class BotControllerTest : public BotArenaFixture {
protected:
    // The bot's state object of that type.
    static EnemyState* StateObject(const AI& bot, EnemyStateType type) {
        // The bot template carries one state object of every type, so the first match is the only
        // one.
        for (EnemyState* state : bot.GetGameObject()->GetComponents<EnemyState>()) {
            if (state->StateType() == type) return state;
        }
        // Callers dereference the result at once, so a type without a state object crashes the
        // test instead of failing an expectation.
        return nullptr;
    }
    // Records the bot's change notifications.
    std::vector<std::pair<EnemyStateType, EnemyStateType>>& Record(AI& bot) {
        // The handler writes into the fixture's own list, and the returned reference stays valid
        // for the whole test. Call this once per test: a second call adds another handler feeding
        // the same list.
        bot.ChangeStateNotification().Add([this](EnemyStateType from, EnemyStateType to) { _changes.emplace_back(from, to); });
        return _changes;
    }
    // The child is found by its name, so renaming SkinContent in the template breaks this lookup.
    engine::GameObject& SkinContent(const AI& bot) const {
        return *bot.GetTransform()->Find("SkinContent")->GetGameObject();
    }

private:
    // Pairs of (from, to) in the order the notifications arrived.
    std::vector<std::pair<EnemyStateType, EnemyStateType>> _changes;
};

// Every request from every state a bot can be asked to leave: the new state is finished and
// started with the character state of the mapping; Fall, Stand and Death have none and are
// refused with an error before anything happens; a request for the current state does nothing.
TEST_F(BotControllerTest, EveryRequestFollowsTheStateMapping) {
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    auto& changes = Record(bot);
    // Five starting states times nine requests gives 45 pairs: 5 ask for the current state, 15 ask
    // for Fall, Stand or Death, and the other 25 are carried out.
    for (EnemyStateType from : {EnemyStateType::Idle, EnemyStateType::Move, EnemyStateType::Jump, EnemyStateType::Push,
                                EnemyStateType::Chase}) {
        for (EnemyStateType to : ALL_TYPES) {
            SCOPED_TRACE(std::string(fidgo::ToString(from)) + " -> " + std::string(fidgo::ToString(to)));
            // The previous pair may have left the bot in another state, so each pair starts by
            // returning to `from`. The lists are cleared only after this step, or its own change
            // would be counted with the request under test.
            bot.ChangeState(from);
            ASSERT_EQ(bot.CurrentStateType(), from);
            const State before = bot.CurrentCharacterState();
            changes.clear();
            Logs().Clear();

            bot.ChangeState(to);
            const auto mapped = MAPPING.find(to);
            // Keeps the test's table and the bot's own mapping in step: one must have a character
            // state exactly where the other does.
            EXPECT_EQ(AI::CharacterStateFor(to).has_value(), mapped != MAPPING.end());
            // Both kinds of request that change nothing end up here. Idle to Idle leaves no log
            // entry, while Idle to Fall leaves one that mentions newState and names Fall.
            if (to == from || mapped == MAPPING.end()) {
                EXPECT_EQ(bot.CurrentStateType(), from);
                EXPECT_EQ(bot.CurrentCharacterState(), before);
                EXPECT_TRUE(changes.empty());
                EXPECT_TRUE(StateObject(bot, from)->IsEnabled());
                // For a request for the current state, `to` is the running state object, which has
                // just been checked to be enabled.
                if (to != from) {
                    EXPECT_FALSE(StateObject(bot, to)->IsEnabled());
                }
                const int refusals = Logs().CountContaining("newState");
                EXPECT_EQ(refusals, to == from ? 0 : 1);
                if (refusals == 1) {
                    EXPECT_EQ(Logs().CountContaining(fidgo::ToString(to)), 1);
                }
                continue;
            }
            EXPECT_EQ(bot.CurrentStateType(), to);
            EXPECT_EQ(bot.CurrentCharacterState(), mapped->second);
            // Comparing the whole list also proves that exactly one notification was sent, with
            // the old state first.
            EXPECT_EQ(changes, (std::vector<std::pair<EnemyStateType, EnemyStateType>>{{from, to}}));
            EXPECT_FALSE(StateObject(bot, from)->IsEnabled());
            EXPECT_TRUE(StateObject(bot, to)->IsEnabled());
            // EndGame is last in ALL_TYPES, so this runs once at the end of each starting state.
            // Without it the ChangeState(from) that opens the next round would be refused and the
            // ASSERT would stop the test.
            if (to == EnemyStateType::EndGame) SetGameState(StateGameEnum::Game);  // the only way out
        }
    }
}

// Before play a request is dropped silently, unlike the logged refusals during play.
TEST_F(BotControllerTest, UntilPlayStartsEveryRequestIsRefusedAndTheBotStaysHidden) {
    BuildArena();
    AI& bot = Bot();
    auto& changes = Record(bot);
    // Fall, Stand and Death are included on purpose. During play they would each log an error, so
    // the zero count below shows that the check for play comes before the mapping is consulted.
    for (EnemyStateType type : ALL_TYPES) bot.ChangeState(type);
    bot.CheckFidgo(false);
    bot.BeginKick({0, 0, 1}, 1);
    // A change to a state other than Game, followed by a second of frames, must not wake the bot
    // either.
    SetGameState(StateGameEnum::Menu);
    Seconds(1);
    EXPECT_EQ(bot.CurrentStateType(), EnemyStateType::EndGame);
    EXPECT_EQ(bot.CurrentCharacterState(), State::RoundEnd);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Logs().CountContaining("newState"), 0);
    EXPECT_FALSE(SkinContent(bot).IsActiveSelf());

    // The same bot now reacts. The default configuration has a wandering chance of 0, so its first
    // decision is to chase.
    StartPlay();
    EXPECT_TRUE(SkinContent(bot).IsActiveSelf());
    EXPECT_EQ(bot.CurrentStateType(), EnemyStateType::Chase);
}

// Looks at the bots straight after BuildArena, before play. Two bots are used so that values that
// depend on the index differ between them.
TEST_F(BotControllerTest, InitWiresTheBotUp) {
    Arena arena;
    arena.bots = 2;
    BuildArena(arena);
    for (AI* bot : AIs()) {
        SCOPED_TRACE(bot->GetGameObject()->GetName());
        EXPECT_EQ(bot->GetGameObject()->GetName(), "BOT_" + std::to_string(bot->IndexCharacter()));
        // The index serves as the position in the roster, the suffix of the object's name and the
        // agent's avoidance priority, so all three have to agree.
        EXPECT_EQ(roster->Characters().at(static_cast<std::size_t>(bot->IndexCharacter())),
                  static_cast<fidgo::IDamageReceiver*>(bot));
        EXPECT_EQ(bot->GetTypeObject(), fidgo::TypeObject::AI);
        EXPECT_TRUE(bot->CanJump());
        EXPECT_NE(bot->Skin(), nullptr);
        auto* agent = bot->GetGameObject()->GetComponent<engine::NavMeshAgent>();
        EXPECT_EQ(agent->GetAvoidancePriority(), bot->IndexCharacter());
        EXPECT_FLOAT_EQ(agent->GetSpeed(), botConfig->MoveSpeed());
        EXPECT_FLOAT_EQ(agent->GetAngularSpeed(), botConfig->RotateSpeed());
        // The first decision was refused but chose the bubble and the bubbles' area mask.
        EXPECT_EQ(agent->GetAreaMask(), AREA_MASK_DEFAULT);
        EXPECT_NE(StateOf<fidgo::ChaseState>(*bot).Target(), nullptr);
        const auto& zone = StateOf<fidgo::AttackZoneChecker>(*bot);
        // The attack zone has its radius and chance from the configuration but no target yet,
        // although the chase already has one.
        EXPECT_EQ(zone.Target(), nullptr);
        EXPECT_FLOAT_EQ(zone.Distance(), botConfig->RadiusAttack());
        EXPECT_FLOAT_EQ(zone.ChangeAttack(), botConfig->ChangeAttack());
    }
}

// Init takes a general character configuration but accepts only an AIConfig. On refusal the bot
// must neither join the roster nor enter a state.
TEST_F(BotControllerTest, AConfigurationThatIsNotABotsIsRefused) {
    BuildArena();
    // Instantiated directly from the template, so no earlier Init has given this bot a state or a
    // place in the roster.
    engine::GameObject* object = engine::Templates::Instantiate(BOT_AI_TEMPLATE);
    AI* stray = object->GetComponent<AI>();
    const std::size_t before = roster->Characters().size();
    stray->Init(playerConfig.get(), 7);
    EXPECT_EQ(Logs().CountContaining("is not an AIConfig"), 1);
    EXPECT_EQ(roster->Characters().size(), before);
    EXPECT_EQ(stray->CurrentState(), nullptr);
}

// Covers the cooldown from both sides: a jump inside it is ignored, and at its end the ground
// check comes back on.
TEST_F(BotControllerTest, ASecondJumpWithinTheCooldownDoesNothing) {
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    auto& changes = Record(bot);
    auto* ground = bot.GetGroundChecker();

    bot.Jump();
    EXPECT_EQ(bot.CurrentCharacterState(), State::Jump);
    EXPECT_FALSE(bot.CanJump());
    // The ground checker is off right after take-off, while the body is still close to the
    // platform.
    EXPECT_FALSE(ground->IsEnabled());
    EXPECT_FALSE(ground->NeedCheck());
    // A few frames let the push show in the body's velocity, so that a second push would be
    // noticed.
    Frames(3);
    const glm::vec3 flying = bot.GetRigidbody()->GetVelocity();
    ASSERT_GT(flying.y, 0.5f);
    bot.Jump();  // would zero the velocity and push off again
    // Exact equality works because no frame runs between the reading and the second Jump.
    EXPECT_EQ(bot.GetRigidbody()->GetVelocity(), flying);
    EXPECT_EQ(changes.size(), 1u);

    // The cooldown is bracketed at 60 frames a second: after 3 + 12 frames (0.25 s) jumping is
    // still blocked, and after 6 more (0.35 s) it is allowed again.
    Seconds(0.2f);
    EXPECT_FALSE(bot.CanJump());
    Seconds(0.1f);
    EXPECT_TRUE(bot.CanJump());
    EXPECT_TRUE(ground->IsEnabled());
    EXPECT_TRUE(ground->NeedCheck());
}

// The wandering chance is 0 here, so the bot moves only because there is no bubble left for it to
// chase.
TEST_F(BotControllerTest, ABotOwningEveryBubbleWanders) {
    botConfig = Config(0, 0.05f);
    BuildArena();
    AI& bot = Bot();
    // Must come before StartPlay, or the first decision would still find free bubbles and start a
    // chase.
    GiveAllBubblesTo(bot.IndexCharacter());
    StartPlay();
    auto& changes = Record(bot);
    // With spells of 0.05 s, three seconds leave room for many decisions, and none of them may
    // turn into a chase.
    Seconds(3);
    EXPECT_EQ(bot.CurrentStateType(), EnemyStateType::Move);
    EXPECT_EQ(StateOf<fidgo::VisibilityFidgoChecker>(bot).TargetTransform(), nullptr);
    for (const auto& [from, to] : changes) EXPECT_NE(to, EnemyStateType::Chase);
}

// ChangeMove is the chance that a decision taken with the spell over starts another spell.
class ChangeMoveTest : public BotControllerTest, public testing::WithParamInterface<float> {};

// Follows the bot for 240 frames, four seconds of game time, against spells that last only three
// frames.
TEST_P(ChangeMoveTest, OneAlwaysWandersAndZeroNeverStartsASpell) {
    const float changeMove = GetParam();
    const float timeMove = 0.05f;
    botConfig = Config(changeMove, timeMove);
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    auto* agent = bot.GetGameObject()->GetComponent<engine::NavMeshAgent>();
    std::set<EnemyStateType> visited;
    for (int frame = 0; frame < 240; ++frame) {
        visited.insert(bot.CurrentStateType());
        if (changeMove == 0) {
            // TimerMove counts up from the start of a spell, and the spell is over once it reaches
            // timeMove. A smaller value would therefore mean that a spell is running.
            EXPECT_GE(bot.TimerMove(), timeMove) << "a spell started at frame " << frame;
        }
        Frames(1);
    }
    if (changeMove == 1) {
        EXPECT_FALSE(visited.contains(EnemyStateType::Chase));
        EXPECT_EQ(agent->GetAreaMask(), AREA_MASK_PART);
        // A new spell starts as soon as the old one ends, so the timer hardly passes timeMove. The
        // margin of 0.02 is slightly more than one frame of 1/60 s.
        EXPECT_LT(bot.TimerMove(), timeMove + 0.02f);
    } else {
        EXPECT_TRUE(visited.contains(EnemyStateType::Chase));
        EXPECT_EQ(agent->GetAreaMask(), AREA_MASK_DEFAULT);
    }
}

// Only 1 and 0 give an outcome that doesn't depend on the random draw. The test body treats
// anything other than 1 as 0, so a value in between can't simply be added here.
INSTANTIATE_TEST_SUITE_P(Chances, ChangeMoveTest, testing::Values(1.0f, 0.0f));

TEST_F(BotControllerTest, AFallenBotReportsItsDeathAtEveryDispatchUntilTheLevelEnds) {
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    const glm::vec3 at = bot.GetTransform()->GetPosition();
    // Drops the bot straight down at the same x and z, which the next dispatch takes as a fall.
    bot.GetTransform()->SetPosition({at.x, -2, at.z});
    auto* body = bot.GetGameObject()->GetComponent<engine::Collider>();
    for (int dispatch = 1; dispatch <= 5; ++dispatch) {
        NextDispatch();
        // The log isn't cleared between rounds, so the count must equal the number of dispatches
        // so far: one report each, none skipped or doubled.
        EXPECT_EQ(Logs().Count("AI DEATH"), dispatch);
    }
    // With collider and agent both off nothing holds the body, which is why it ends up below the
    // height of -2 it was placed at.
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_FALSE(bot.GetGameObject()->GetComponent<engine::NavMeshAgent>()->IsEnabled());
    EXPECT_TRUE(bot.GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(bot.IsDead());
    EXPECT_LT(bot.GetTransform()->GetPosition().y, -2.0f);
    EXPECT_EQ(bot.GetAnim()->Animator()->GetBool("death"), true);

    // Leaving Game is enough to stop the reports. Half a second is 30 frames, about ten dispatcher
    // ticks that must all stay silent.
    SetGameState(StateGameEnum::Pause);
    const int reported = Logs().Count("AI DEATH");
    Seconds(0.5f);
    EXPECT_EQ(Logs().Count("AI DEATH"), reported);
}

TEST_F(BotControllerTest, OutsideGameTheBotStandsFrozenAndResumesAfresh) {
    // A chance of 1 with a spell of 100 s keeps the bot in one spell for the whole test, so only
    // the pause can interrupt it.
    botConfig = Config(1, 100);
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    Seconds(0.5f);
    auto& wander = StateOf<fidgo::MoveState>(bot);
    ASSERT_EQ(bot.CurrentStateType(), EnemyStateType::Move);
    const glm::vec3 target = wander.Target();

    SetGameState(StateGameEnum::Pause);
    EXPECT_TRUE(bot.IsPause());
    EXPECT_TRUE(wander.IsPause());
    const float timer = bot.TimerMove();
    // Gives the body a moment to come to rest before the position is taken that the next second is
    // compared with.
    Seconds(0.2f);
    const glm::vec3 frozen = bot.GetTransform()->GetPosition();
    Seconds(1);
    EXPECT_LT(glm::distance(bot.GetTransform()->GetPosition(), frozen), 0.01f);
    // The timer must not advance at all during the pause, hence the exact comparison.
    EXPECT_EQ(bot.TimerMove(), timer);
    EXPECT_EQ(bot.CurrentStateType(), EnemyStateType::EndGame);

    SetGameState(StateGameEnum::Game);
    EXPECT_FALSE(bot.IsPause());
    EXPECT_EQ(bot.CurrentStateType(), EnemyStateType::Move);
    EXPECT_TRUE(wander.IsActivate());
    EXPECT_FALSE(wander.IsPause());
    EXPECT_NE(wander.Target(), target);  // started afresh: a new destination
    // It walks again (from one near destination to the next).
    float walked = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const glm::vec3 before = bot.GetTransform()->GetPosition();
        Frames(1);
        // Adds up the path frame by frame. The distance from start to end could be small even for
        // a walking bot, because it may turn back towards a new destination.
        walked += glm::distance(bot.GetTransform()->GetPosition(), before);
    }
    EXPECT_GT(walked, 0.5f);
}

// A bubble entering the body's trigger is popped for the bot while it stands on something; a
// lowered bubble or an airborne bot pops nothing.
TEST_F(BotControllerTest, TheTriggerRelayPopsRaisedBubblesWhileOnTheGround) {
    struct Case {
        const char* name;
        bool lowered;
        bool airborne;
        bool pops;
    };
    // Each row differs from the first in one condition, so a failure points to the check that is
    // missing.
    const Case cases[] = {
        {"raised, on the ground", false, false, true},
        {"lowered", true, false, false},
        {"airborne", false, true, false},
    };
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    bot.ChangeState(EnemyStateType::Idle);  // stands where it spawned, away from the bubbles
    Seconds(0.2f);
    auto* relay = bot.GetGameObject()->GetComponentInChildren<fidgo::TriggerEventReceiver>();
    auto* ground = bot.GetGroundChecker();
    ASSERT_TRUE(ground->IsGround());
    // Every case takes a new bubble, since an earlier one may have been popped already.
    std::size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fidgo::FidgoObject* bubble = Bubbles().at(next++);
        // Character 2 pops the bubble first, which lowers it and makes 2 the owner that has to
        // remain afterwards.
        if (c.lowered) bubble->GetDamage(fidgo::InfoAttack(2, engine::Color(0, 1, 0)));
        // Only tells the ground checker that the bot has left the ground; the body stays put.
        // Nothing in the loop undoes this, so the airborne case has to come last.
        if (c.airborne) ground->Jump();
        const int owner = bubble->OwnerObject();
        auto* model = bubble->GetGameObject()->GetComponentInChildren<fidgo::FidgoModel>();
        // Calls the relay by hand with the model's collider, so the result doesn't depend on a
        // physics step.
        relay->OnTriggerEnter(*model->GetGameObject()->GetComponent<engine::Collider>());
        EXPECT_EQ(bubble->OwnerObject(), c.pops ? bot.IndexCharacter() : owner);
        // Only the airborne case leaves the bubble ready to pop: in the first the bot has just
        // popped it, and in the second it was down beforehand.
        EXPECT_EQ(bubble->CanPop(), !c.pops && !c.lowered);
    }
}

// A chase that ends on its raised bubble takes it wherever on the bubble the bot came to rest, a
// little beyond the agent's stopping distance too (a bot standing in the bubble's trigger since
// before it rose gets no touch from the relay); one resting off the bubble takes nothing.
TEST_F(BotControllerTest, AChaseEndingOnItsBubbleTakesItFromAnywhereOnIt) {
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    bot.ChangeState(EnemyStateType::Idle);
    Seconds(0.2f);
    ASSERT_TRUE(bot.GetGroundChecker()->IsGround());
    // An agent that stops well inside the body's radius, as the game's bots do.
    auto* agent = bot.GetGameObject()->GetComponent<engine::NavMeshAgent>();
    agent->SetStoppingDistance(0.15f);
    const float stop = agent->GetStoppingDistance();
    const float radius = bot.BodyRadius();
    // Keeps a clear gap between the two distances, so that the second case really lies past the
    // stopping distance and still on the bubble.
    ASSERT_GT(radius, stop + 0.1f);
    struct Case {
        const char* name;
        float offset;
        bool takes;
    };
    // With a body radius of 0.35, for example, the offsets would be 0.12, 0.25 and 0.5.
    const Case cases[] = {
        {"within the stopping distance", stop * 0.8f, true},
        {"beyond it, on the bubble", (stop + radius) / 2, true},
        {"off the bubble", radius + 0.15f, false},
    };
    auto* chase = bot.GetGameObject()->GetComponent<fidgo::ChaseState>();
    std::size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fidgo::FidgoObject* bubble = Bubbles().at(next++);
        ASSERT_TRUE(bubble->CanPop());
        const glm::vec3 at = bubble->GetTransform()->GetPosition();
        // Placed and ended at once, before a physics step could send the relay anything.
        Place(bot, {at.x + c.offset, 0, at.z});
        // EndChase judges the target set here, so the order matters. The chase object is driven
        // directly while the bot itself stays in Idle.
        chase->SetTarget(bubble->GetTransform());
        chase->EndChase();
        EXPECT_EQ(bubble->OwnerObject() == bot.IndexCharacter(), c.takes);
    }
}

// The physics step adds (0, -14.700001, 0) as an acceleration on top of gravity, except in a jump
// and outside the Game state.
struct GravityCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get the
    // fixture and the bot as arguments.
    void (*arrange)(BotControllerTest&, AI&);
    // Vertical acceleration expected on top of gravity; 0 means that the bot falls under gravity
    // alone.
    float extra;
};

// Google Test calls this to show the parameter by name instead of dumping its bytes.
void PrintTo(const GravityCase& row, std::ostream* os) { *os << row.name; }

// Makes SetGameState public, because the lambdas in the table are not members and couldn't call it
// otherwise.
class ExtraGravityTest : public BotControllerTest, public testing::WithParamInterface<GravityCase> {
public:
    using BotControllerTest::SetGameState;
};

TEST_P(ExtraGravityTest, PullsTheBotDownOnlyInPlayOutsideAJump) {
    botConfig = Config(1, 100);
    BuildArena();
    AI& bot = Bot();
    StartPlay();
    bot.ChangeState(EnemyStateType::Idle);  // the agent lets go of the body
    // High enough that the bot is still in free fall when the measurement ends: 32 frames at about
    // 25 units/s² cover less than 4 units.
    bot.GetTransform()->SetPosition({0, 100, 0});
    engine::Rigidbody* body = bot.GetRigidbody();
    body->SetVelocity(glm::vec3(0.0f));
    GetParam().arrange(*this, bot);
    // Lets the arranged condition, such as the push of a jump, take effect before the first
    // sample, so that it doesn't count as acceleration.
    Frames(2);
    const float v0 = body->GetVelocity().y;
    const double t0 = engine::Time::TimeAsDouble();
    Frames(30);
    // Acceleration is the change in velocity over the game time that really passed, so a constant
    // starting speed, as in the jump, cancels out.
    const float measured = (body->GetVelocity().y - v0) / static_cast<float>(engine::Time::TimeAsDouble() - t0);
    // The tolerance of 0.5 is far below 14.7, so a missing or unwanted extra pull can't slip
    // through.
    EXPECT_NEAR(measured, engine::Physics::GetGravity().y + GetParam().extra, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraGravityTest,
    testing::Values(GravityCase{"InPlay", [](BotControllerTest&, AI&) {}, -14.700001f},
                    GravityCase{"InAJump", [](BotControllerTest&, AI& bot) { bot.Jump(); }, 0},
                    GravityCase{"Paused",
                                [](BotControllerTest& t, AI&) {
                                    // The cast is valid because the object passed in is always the
                                    // running ExtraGravityTest.
                                    static_cast<ExtraGravityTest&>(t).SetGameState(StateGameEnum::Pause);
                                },
                                0}),
    [](const testing::TestParamInfo<GravityCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bot_test
