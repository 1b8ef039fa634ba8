/*
 * Sends hits into the player and checks the slide that follows: its speed, its facing, its end and
 * its refusal of a second hit. The fixture puts the player at the origin of a running match. A
 * test then calls the damage method and steps frames, reading the state from the player, the
 * timing from the push's kick and the speed from the rigidbody. Speeds are read only after a frame
 * has run, since the frames carry the slide.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/Player.h"
#include "game/characters/Push.h"

namespace character_test {
namespace {

using State = fidgo::Character::State;

// Counted in the log as the mark of one push step, so it must stay equal to the text the push
// writes.
constexpr const char* PUSH_STEP_LOG = "Move PUSH";

class PushTest : public CharacterWorldFixture {
protected:
    void SetUp() override {
        CharacterWorldFixture::SetUp();
        StartMatch();
        SetGameState(fidgo::StateGameEnum::Game);
        player = GetPlayer();
        push = player->GetGameObject()->GetComponent<fidgo::Push>();
        Place(*player, {0, 0, 0});
        Frames(5);
    }

    // The direction carries speed as well as heading: its length is the starting speed, while the
    // force is the duration in seconds. {0, 0, 6} with 1.5 starts at 6 and reaches zero after 1.5
    // s.
    void Hit(const glm::vec3& direction, float force) {
        player->GetDamage(fidgo::InfoAttack(fidgo::TypeObject::AI, direction, force));
    }
    glm::vec3 Velocity() const { return player->GetRigidbody()->GetVelocity(); }
    float Elapsed() const { return engine::Time::GameTime() - push->Kick().BeginTime(); }

    fidgo::Player* player = nullptr;
    fidgo::Push* push = nullptr;
};

TEST_F(PushTest, TheSlideSlowsLinearlyToZeroFacingWhereItCameFrom) {
    Hit({0, 0, 6}, 1.5f);
    ASSERT_EQ(player->CurrentCharacterState(), State::Push);
    EXPECT_FLOAT_EQ(push->Kick().Duration(), 1.5f);
    EXPECT_FLOAT_EQ(push->Kick().EndTime() - push->Kick().BeginTime(), 1.5f);

    struct Sample {
        float at;
        float speed;
    };
    // Points on 6 * (1 - t / 1.5): a third of the time gone leaves 4, two thirds leave 2, the
    // whole leaves 0.
    const std::vector<Sample> samples = {{0.5f, 4}, {1.0f, 2}, {1.5f, 0}};
    std::size_t next = 0;
    while (next < samples.size()) {
        Frames(1);
        const glm::vec3 v = Velocity();
        if (player->CurrentCharacterState() == State::Push) {
            EXPECT_NEAR(v.z, 6 * (1 - std::min(Elapsed() / 1.5f, 1.0f)), 1e-3f) << "at " << Elapsed();
            EXPECT_NEAR(v.x, 0, 1e-4f);
            EXPECT_NEAR(player->GetTransform()->Forward().z, -1, 1e-4f) << "faces -z";
        }
        // The small allowance accepts a frame that rounding puts just short of the sample time.
        // One frame later the speed would be about 0.07 lower (6 / 1.5 / 60) and fail the check.
        if (Elapsed() >= samples[next].at - 1e-4f) {
            EXPECT_NEAR(v.z, samples[next].speed, 1e-3f) << "at " << samples[next].at << " s";
            ++next;
        }
    }
    Frames(2);
    EXPECT_EQ(player->CurrentCharacterState(), State::None) << "over and on the ground";
    EXPECT_NEAR(glm::length(Velocity()), 0, 0.05f);
}

TEST_F(PushTest, TheVerticalPartAddsSpeedButNeverLifts) {
    Hit({0, 3, 4}, 1.0f);
    Frames(1);
    // The length of (0, 3, 4) is 5, so one frame in the speed is about 4.92. Dropping the vertical
    // part first would give about 3.93.
    EXPECT_NEAR(Velocity().z, 5 * (1 - Elapsed()), 1e-3f) << "the length is taken before flattening";
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_NEAR(player->GetTransform()->GetPosition().y, 0, 0.01f);
        EXPECT_NEAR(player->GetTransform()->Up().y, 1, 1e-4f) << "upright, facing -z";
        EXPECT_NEAR(player->GetTransform()->Forward().z, -1, 1e-4f);
    }
}

TEST_F(PushTest, AHitDuringAPushIsIgnored) {
    Hit({0, 0, 6}, 1.5f);
    const float begin = push->Kick().BeginTime();
    Frames(10);
    Hit({6, 0, 0}, 3.0f);
    EXPECT_EQ(push->MoveDirection(), glm::vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(push->Kick().BeginTime(), begin);
    EXPECT_FLOAT_EQ(push->Kick().Duration(), 1.5f);
}

TEST_F(PushTest, APushThatEndsInTheAirWaitsForTheLanding) {
    fidgo::GroundChecker* ground = player->GetGroundChecker();
    ground->Jump();
    ground->SetNeedCheck(true);
    Place(*player, {0, 3, 0});
    Hit({0, 0, 2}, 0.1f);
    Logs().Clear();

    Frames(12);  // past the push's end, still falling
    ASSERT_FALSE(ground->IsGround());
    EXPECT_EQ(player->CurrentCharacterState(), State::Push);
    const int steps = Logs().Count(PUSH_STEP_LOG);
    // Without at least one step counted, the equality below would also hold for a push that never
    // logged, as 0 == 0.
    EXPECT_GT(steps, 0);
    Frames(5);
    EXPECT_EQ(Logs().Count(PUSH_STEP_LOG), steps) << "no push step after its end";

    // The cap of 90 frames ends the loop even if the player never lands; the assertion after it
    // then reports that.
    for (int frame = 0; frame < 90 && !ground->IsGround(); ++frame) Frames(1);
    ASSERT_TRUE(ground->IsGround());
    Frames(1);
    EXPECT_EQ(player->CurrentCharacterState(), State::None);
    EXPECT_FALSE(player->GetRigidbody()->IsKinematic());
}

TEST_F(PushTest, AZeroDirectionBrakesWithoutTurning) {
    player->GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 forward = player->GetTransform()->Forward();
    Hit({0, 0, 0}, 0.5f);
    // Set after the hit, so it is the push's own frames that have to take this speed away.
    player->GetRigidbody()->SetVelocity({3, 0, 0});
    Frames(3);
    EXPECT_NEAR(glm::length(glm::vec2(Velocity().x, Velocity().z)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(player->GetTransform()->Forward(), forward), 0, 1e-4f);
}

}  // namespace
}  // namespace character_test
