/*
 * Hits bubbles, plain world objects and a test target in a small running match and checks what
 * changes: owner, colour, score recounts, sounds, haptics, dome height and velocity. For the
 * bubble tests, Start builds a match with one bot and two bubbles, one in view and one behind the
 * camera, and subscribes to score updates; a test then hits a bubble through GetDamage and
 * advances frames. The recount, sound and haptic counts are running totals, so tests save them
 * before a hit and compare differences. Start has to come first in a bubble test, because inView
 * and offScreen are null until it has run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/CharactersController.h"
#include "game/characters/Player.h"
#include "game/match/LevelController.h"
#include "game/match/PaintedLocation.h"
#include "game/match/TestObject.h"
#include "game/match/WorldObject.h"
#include "game/profile/DataManager.h"

namespace match_test {
namespace {

using character_test::CharacterWorldFixture;
using character_test::MatchSetup;
using engine::Color;
using engine::Material;

// In front of the tilted camera, and behind it.
constexpr glm::vec3 IN_VIEW{0, 0, 6};
constexpr glm::vec3 OFF_SCREEN{0, 0, -15};
constexpr float RESET_TIME = 2.0f;
constexpr int FRAMES_PER_SECOND = 60;

// Restores the time scale whatever the test does.
struct TimeScaleGuard {
    ~TimeScaleGuard() { engine::Time::SetTimeScale(1); }
};

class BubbleTest : public CharacterWorldFixture {
protected:
    // A reset time other than RESET_TIME has to be passed here, since it goes into the setup
    // before the match is built.
    void Start(float resetTime = RESET_TIME) {
        MatchSetup setup;
        setup.bots = 1;
        setup.resetTimeFidgo = resetTime;
        const PaintedLocation painted({{IN_VIEW, OFF_SCREEN}});
        // The callback takes painted by value, so it keeps its own copy and does not depend on
        // this function's local.
        setup.decorateLocation = [painted](fidgo::Location& location, engine::GameObject& platform) {
            painted.Build(location, platform);
        };
        StartMatch(setup);
        // Bubbles are heard only in play.
        SetGameState(fidgo::StateGameEnum::Game);
        // The tilt and the narrow 9:16 aspect decide what counts as on screen, so IN_VIEW and
        // OFF_SCREEN have to be checked again if either changes.
        camera->GetTransform()->SetEulerAngles({30, 0, 0});
        camera->SetAspect(0.5625f);
        // Relies on Bubbles() listing the bubbles in the order of the positions given to
        // PaintedLocation.
        inView = Bubbles()[0];
        offScreen = Bubbles()[1];
        // Subscribing after StartMatch keeps the recounts made while the match is being built out
        // of the total.
        levels->OnUpdateScore.Add([this](const std::vector<fidgo::LevelController::ScoreLevel>& scores) {
            ++recounts;
            lastScores = scores;
        });
    }

    // A pop-form hit by character `index` in its base colour.
    fidgo::InfoAttack By(int index) const {
        // The index is also the character id that the hit carries; at() throws for an index
        // without a character instead of reading past the list.
        auto characters = roster->Characters();
        auto* character = characters.at(static_cast<std::size_t>(index))->Transform()->GetGameObject()->GetComponent<fidgo::Character>();
        return fidgo::InfoAttack(index, character->BaseColor());
    }

    static Color ColourOf(const fidgo::FidgoObject& fidgo) { return fidgo.NewCharacterMaterial()->GetColor(Material::COLOR); }
    static float DomeHeight(const fidgo::FidgoObject& fidgo) { return fidgo.GetTransform()->Find("Dome")->GetLocalScale().y; }
    // The cast is unchecked and holds only while the installed player is a NullSoundPlayer. The
    // result is a reference to a growing list, so mark a moment by saving its size.
    static const std::vector<std::string>& Played() {
        return static_cast<engine::NullSoundPlayer&>(engine::SoundPlayer::Get()).PlayedSounds();
    }
    static std::size_t SoundsPlayed() { return Played().size(); }
    // Adding 0.5 rounds to the nearest frame: 1.9 s gives 114 frames even if the float product
    // lands just under 114, where a bare cast would drop one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * FRAMES_PER_SECOND + 0.5f)); }

    character_test::CountingFidgo* inView = nullptr;
    character_test::CountingFidgo* offScreen = nullptr;
    int recounts = 0;
    std::vector<fidgo::LevelController::ScoreLevel> lastScores;
};

TEST_F(BubbleTest, APopByAnotherCharacterTakesTheBubbleOverOnce) {
    Start();
    struct Case {
        const char* name;
        character_test::CountingFidgo* fidgo;
        int popper;
        std::vector<std::string> sounds;  // pops and steals, in order
        bool haptic;
    };
    const std::string pop = "pop", steal = PaintedLocation::STEAL_SOUND;
    // The rows share one match and depend on their order: row two is a steal because row one gave
    // the bubble to the player, and row four because row three gave the other bubble to the bot.
    // Haptics follow the player's own pops, on screen or not.
    const Case cases[] = {
        {"player, in view", inView, 0, {pop}, true},
        {"bot takes the player's, in view", inView, 1, {pop, steal}, false},
        {"bot, off screen", offScreen, 1, {}, false},
        {"player takes a bot's, off screen", offScreen, 0, {steal}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(RESET_TIME + 0.5f);  // risen again after the last case
        ASSERT_TRUE(c.fidgo->CanPop());
        const int recountsBefore = recounts;
        const std::size_t soundsBefore = SoundsPlayed();
        const int hapticsBefore = engine::Device::HapticCount();

        EXPECT_FALSE(c.fidgo->GetDamage(By(c.popper)).has_value());
        EXPECT_EQ(c.fidgo->OwnerObject(), c.popper);
        EXPECT_EQ(ColourOf(*c.fidgo), By(c.popper).AttackColor());
        EXPECT_FALSE(c.fidgo->CanPop());
        EXPECT_EQ(recounts, recountsBefore + 1);
        // The score is the number of bubbles held, with each comparison adding 0 or 1. After row
        // three the bot holds both, so 2 is expected; after row four each character holds one.
        EXPECT_EQ(lastScores.at(static_cast<std::size_t>(c.popper)).Score(),
                  (inView->OwnerObject() == c.popper) + (offScreen->OwnerObject() == c.popper));
        // Only the sounds added since this row's hit are compared.
        std::vector<std::string> heard(Played().begin() + static_cast<std::ptrdiff_t>(soundsBefore), Played().end());
        for (std::string& sound : heard) {
            // Either of the two pop clips may play, so both are mapped to one name and the
            // comparison does not depend on which was picked.
            if (sound == PaintedLocation::POP_SOUNDS[0] || sound == PaintedLocation::POP_SOUNDS[1]) sound = pop;
        }
        EXPECT_EQ(heard, c.sounds);
        EXPECT_EQ(engine::Device::HapticCount(), hapticsBefore + (c.haptic ? 1 : 0));
    }
}

TEST_F(BubbleTest, TheArenaIsSilentUntilPlayStarts) {
    Start();
    // Start leaves the match in Game, the state in which bubbles are heard, so the test has to go
    // back to Menu.
    SetGameState(fidgo::StateGameEnum::Menu);
    const std::size_t before = SoundsPlayed();
    inView->GetDamage(By(0));
    // The bubble has to rise first, or the bot's hit would be ignored and the silence would prove
    // nothing about a steal.
    Seconds(RESET_TIME + 0.5f);
    inView->GetDamage(By(1));
    EXPECT_EQ(inView->OwnerObject(), 1) << "the bubbles change hands all the same";
    EXPECT_EQ(SoundsPlayed(), before);
}

TEST_F(BubbleTest, APopByItsOwnerOnlyLowersIt) {
    Start();
    inView->GetDamage(By(0));
    const Color owned = ColourOf(*inView);
    Seconds(RESET_TIME + 0.5f);
    ASSERT_TRUE(inView->CanPop());
    const int recountsBefore = recounts;
    const std::size_t soundsBefore = SoundsPlayed();
    const int hapticsBefore = engine::Device::HapticCount();

    // Black differs from the colour taken at the first pop, so a recolour by the owner's second
    // hit would show.
    inView->GetDamage(fidgo::InfoAttack(0, Color(0, 0, 0)));
    EXPECT_FALSE(inView->CanPop());
    EXPECT_EQ(inView->OwnerObject(), 0);
    EXPECT_EQ(ColourOf(*inView), owned) << "no recolour, whatever colour the hit carries";
    EXPECT_EQ(recounts, recountsBefore);
    EXPECT_EQ(SoundsPlayed(), soundsBefore);
    EXPECT_EQ(engine::Device::HapticCount(), hapticsBefore);
    // A third of a second gives the dome time to sink to its lowered height of 0.2.
    Frames(20);
    EXPECT_NEAR(DomeHeight(*inView), 0.2f, 1e-4f);
    // With the 20 frames above, this makes about 2.3 s since the hit, past the 2 s reset.
    Seconds(RESET_TIME);
    EXPECT_TRUE(inView->CanPop()) << "it rises as after any pop";
}

TEST_F(BubbleTest, ALoweredBubbleIgnoresEveryHit) {
    Start();
    inView->GetDamage(By(0));
    const Color owned = ColourOf(*inView);
    const int recountsBefore = recounts;
    const std::size_t soundsBefore = SoundsPlayed();
    // At 1.5 s the bubble is still down, half a second before it is due to rise.
    Seconds(RESET_TIME - 0.5f);
    inView->GetDamage(By(1));
    EXPECT_EQ(inView->OwnerObject(), 0);
    EXPECT_EQ(ColourOf(*inView), owned);
    EXPECT_EQ(recounts, recountsBefore);
    EXPECT_EQ(SoundsPlayed(), soundsBefore);
    // Nor does the ignored hit start another reset: the bubble rises on its first schedule.
    Seconds(0.6f);
    // This is 2.1 s after the first hit but only 0.6 s after the second; a reset restarted by the
    // second hit would run until 3.5 s.
    EXPECT_TRUE(inView->CanPop());
}

TEST_F(BubbleTest, ItRisesAfterTheResetTimeInRealTime) {
    Start();
    TimeScaleGuard guard;
    // At time scale 0 scaled time stands still, so the bubble can rise in the second pass only if
    // its reset counts real time. The bot already owns the bubble by then, but an owner's hit
    // lowers it too, so both passes check down at 1.9 s and up at 2.1 s.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        inView->GetDamage(By(1));
        Seconds(RESET_TIME - 0.1f);
        EXPECT_FALSE(inView->CanPop());
        Seconds(0.2f);
        EXPECT_TRUE(inView->CanPop());
    }
}

// Zero means that the bubble never rises by itself, not that it rises at once; the change of owner
// still goes through.
TEST_F(BubbleTest, AResetTimeOfZeroKeepsItDown) {
    Start(0);
    inView->GetDamage(By(1));
    Seconds(10);
    EXPECT_FALSE(inView->CanPop());
    EXPECT_NEAR(DomeHeight(*inView), 0.2f, 1e-4f);
    EXPECT_EQ(inView->OwnerObject(), 1);
}

// The same first pop by the player gives a haptic when vibration is on, so only the setting can
// account for the unchanged count, while the bubble still changes hands.
TEST_F(BubbleTest, NoHapticWhileVibrationIsOff) {
    Start();
    fidgo::DataManager::Instance()->SetVibrationValue(false, false);
    const int hapticsBefore = engine::Device::HapticCount();
    inView->GetDamage(By(0));
    EXPECT_EQ(inView->OwnerObject(), 0);
    EXPECT_EQ(engine::Device::HapticCount(), hapticsBefore);
}

// Plain world objects and the test target.
class WorldObjectTest : public CharacterWorldFixture {};

TEST_F(WorldObjectTest, APlainWorldObjectIgnoresAPop) {
    StartMatch();
    // Clearing here leaves out the entries logged while the match started, so any entry found at
    // the end fails the test.
    Logs().Clear();
    int recounts = 0;
    levels->OnUpdateScore.Add([&recounts](const auto&) { ++recounts; });
    auto* object = engine::GameObject::Create("Crate")->AddComponent<fidgo::WorldObject>();
    EXPECT_EQ(object->GetTypeObject(), fidgo::TypeObject::Fidgo);
    EXPECT_FALSE(object->GetDamage(fidgo::InfoAttack(0, Color(1, 0, 0))).has_value());
    EXPECT_FALSE(object->IsDead());
    EXPECT_EQ(object->Transform(), object->GetTransform());
    EXPECT_EQ(recounts, 0);
    for (const auto& entry : Logs().Entries()) ADD_FAILURE() << entry.message;
}

TEST_F(WorldObjectTest, TheTestTargetIsShovedByAVelocityChange) {
    StartMatch();
    engine::GameObject* object = engine::GameObject::Create("Target");
    object->GetTransform()->SetPosition({10, 0.5f, 10});
    auto* body = object->AddComponent<engine::Rigidbody>();
    // With gravity on, the body would pick up falling speed and spoil the check that a pop moves
    // nothing.
    body->SetUseGravity(false);
    body->SetMass(40);
    auto* target = object->AddComponent<fidgo::TestObject>();
    target->_rigidbody = body;
    EXPECT_EQ(target->GetTypeObject(), fidgo::TypeObject::AI);
    EXPECT_FLOAT_EQ(target->ForceMove, 2);
    Frames(1);

    // A pop-form record carries no direction and no force: nothing moves.
    EXPECT_FALSE(target->GetDamage(fidgo::InfoAttack(0, Color(1, 0, 0))).has_value());
    Frames(2);
    EXPECT_NEAR(glm::length(body->GetVelocity()), 0.0f, 1e-5f);

    // The direction has length 1, so force 5 gives a velocity of (3, 0, 4). Divided by the mass of
    // 40 it would be only (0.075, 0, 0.1), and the target's ForceMove of 2 does not scale it
    // either.
    EXPECT_FALSE(target->GetDamage(fidgo::InfoAttack(fidgo::TypeObject::Player, {0.6f, 0, 0.8f}, 5)).has_value());
    Frames(2);
    EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-3f) << "mass ignored";
    EXPECT_NEAR(body->GetVelocity().z, 4.0f, 1e-3f);
}

TEST_F(WorldObjectTest, FixLogsTheAngleToThePlayersFacing) {
    StartMatch();
    GetPlayer()->GetTransform()->SetEulerAngles({0, 0, 0});
    auto* target = engine::GameObject::Create("Target")->AddComponent<fidgo::TestObject>();
    target->GetTransform()->SetEulerAngles({0, 90, 0});
    Logs().Clear();
    target->Fix();
    ASSERT_EQ(Logs().Entries().size(), 1u);
    EXPECT_EQ(Logs().Entries()[0].level, engine::Log::Level::Error);
    const std::string& message = Logs().Entries()[0].message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check; the number is then read from after those three characters.
    ASSERT_EQ(message.rfind("A= ", 0), 0u) << message;
    EXPECT_NEAR(std::stof(message.substr(3)), 90.0f, 1e-3f);
}

// A push record reads character id 0, which is also the player's index, so the id alone does not
// tell the two forms apart.
TEST(InfoAttackTest, EachFormLeavesTheOthersFieldsZero) {
    const fidgo::InfoAttack pop(3, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(pop.CharacterId(), 3);
    EXPECT_EQ(pop.Direction(), glm::vec3(0.0f));
    EXPECT_EQ(pop.Force(), 0.0f);
    EXPECT_EQ(pop.AttackTypeObject(), fidgo::TypeObject::None);
    const fidgo::InfoAttack push(fidgo::TypeObject::AI, {1, 0, 0}, 2);
    EXPECT_EQ(push.CharacterId(), 0);
    EXPECT_EQ(push.AttackColor(), Color(0, 0, 0, 0));
    EXPECT_EQ(push.Force(), 2.0f);
}

}  // namespace
}  // namespace match_test
