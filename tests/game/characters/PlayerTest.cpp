/*
 * Checks the player as a whole in a running match: skin and label, stick-driven movement, jumping,
 * falling, end-of-level poses, rebirth and pushes. SetUp starts a match, caches the player's
 * parts, tells the game state Game, without which input drives nothing, and lets the body settle.
 * A test then typically sets the axes with Stick, runs frames and reads velocity, character state,
 * animator parameters or the list of played sounds. One test uses the base fixture instead, to
 * skip that state change.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharacterWorld.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/InputsController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInputs.h"
#include "game/characters/PlayerMove.h"
#include "game/match/FidgoGame.h"
#include "game/skins/Skin.h"
#include "game/ui/screens/ScreenGame.h"

namespace character_test {
namespace {

using State = fidgo::Character::State;

// Records the body's velocity at every physics step, before the step (after the player's own
// physics-step work, which runs first).
class StepProbe : public engine::Component {
public:
    engine::Rigidbody* body = nullptr;
    std::vector<glm::vec3> velocities;

protected:
    void FixedUpdate() override { velocities.push_back(body->GetVelocity()); }
};

class PlayerTest : public CharacterWorldFixture {
protected:
    void SetUp() override {
        CharacterWorldFixture::SetUp();
        StartMatch();
        player = GetPlayer();
        move = player->GetGameObject()->GetComponent<fidgo::PlayerMove>();
        playerInputs = player->GetGameObject()->GetComponent<fidgo::PlayerInputs>();
        animator = player->GetGameObject()->GetComponent<engine::Animator>();
        SetGameState(fidgo::StateGameEnum::Game);
        Place(*player, {0, 0, 0});
        // A few frames on the platform let the ground checker find its contact, which the jump
        // test relies on.
        Frames(5);
    }

    void Stick(float horizontal, float vertical) {
        engine::InputAxes::SetAxis(engine::InputAxes::HORIZONTAL, this, horizontal);
        engine::InputAxes::SetAxis(engine::InputAxes::VERTICAL, this, vertical);
    }
    glm::vec3 Velocity() const { return player->GetRigidbody()->GetVelocity(); }
    // Drops the vertical part, so gravity and take-off do not count as running speed.
    static float Flat(const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); }
    // How often the player has made the sound so far.
    static long Heard(const char* sound) {
        // The cast is unchecked and needs the installed sound player to be the silent one. The
        // list is cumulative, so tests compare totals.
        const auto& played = static_cast<engine::NullSoundPlayer&>(engine::SoundPlayer::Get()).PlayedSounds();
        return std::count(played.begin(), played.end(), sound);
    }
    StepProbe& Probe() {
        auto* probe = engine::GameObject::Create("Probe")->AddComponent<StepProbe>();
        probe->body = player->GetRigidbody();
        return *probe;
    }

    fidgo::Player* player = nullptr;
    fidgo::PlayerMove* move = nullptr;
    fidgo::PlayerInputs* playerInputs = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PlayerTest, InitWearsTheProfilesSkinAndWiresTheParts) {
    EXPECT_EQ(player->IndexCharacter(), 0);
    EXPECT_EQ(player->BaseColor(), playerConfig->BaseColor());
    EXPECT_FLOAT_EQ(move->MoveSpeed(), 5);
    EXPECT_FLOAT_EQ(move->MaxVelocityChange(), 1);
    fidgo::Skin* skin = player->Skin();
    ASSERT_NE(skin, nullptr);
    engine::Transform* root = player->GetTransform();
    EXPECT_EQ(skin->MainTransform()->GetParent(), root->Find("SkinContent"));
    EXPECT_EQ(skin->SkeletonTransform()->GetParent(), root->Find("SkinContent"));
    EXPECT_EQ(skin->BrokenTransform()->GetParent(), root->Find("SkinBroken"));
    EXPECT_TRUE(skin->BrokenTransform()->GetGameObject()->IsActiveSelf());
    engine::Transform* label = skin->MainTransform()->Find("Name");
    ASSERT_NE(label, nullptr) << "the label rides on the skin's main part";
    EXPECT_EQ(label->GetGameObject()->GetComponent<engine::Text>()->color, player->BaseColor());
    EXPECT_TRUE(root->Find("SkinContent")->GetGameObject()->IsActiveSelf()) << "the player's skin shows";
    EXPECT_EQ(player->GetTypeObject(), fidgo::TypeObject::Player);
    EXPECT_TRUE(animator->IsEnabled());
}

TEST_F(PlayerTest, ChangingTheSkinReplacesTheOldPartsAndKeepsTheLabel) {
    engine::Ref<fidgo::Skin> old(player->Skin());
    // The Refs let the test ask afterwards whether the old objects are gone; plain pointers could
    // not tell.
    engine::Ref<engine::Transform> oldMain(old->MainTransform()), oldBroken(old->BrokenTransform());
    player->SetSkin(SKIN_TEMPLATE, true);
    Frames(10);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldMain);
    EXPECT_FALSE(oldBroken);
    ASSERT_NE(player->Skin(), nullptr);
    // The label was a child of the old main part, so it must be moved over before that part is
    // destroyed, or it would go with it.
    engine::Transform* label = player->Skin()->MainTransform()->Find("Name");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetGameObject()->IsDestroyPending());
    // The two children are the new main part and skeleton; more would mean old parts were left
    // behind.
    EXPECT_EQ(player->GetTransform()->Find("SkinContent")->ChildCount(), 2u);
}

TEST_F(PlayerTest, AnyDeflectionDrivesAtFullSpeedAlongTheCameraRelativeStick) {
    camera->GetTransform()->SetRotation(engine::EulerToQuat({20, 90, 0}));  // looking down along +x
    struct Case {
        float horizontal, vertical;
        glm::vec3 direction;
    };
    // With the camera yawed 90 degrees, stick up means +x and stick left means +z. Deflection sets
    // only the direction: 0.1 gives the same speed 5 as 1. The last case adds -0.5 * cos 20 =
    // -0.47 along x to -0.5 along z, which normalizes to about (-0.68, 0, -0.73), so the
    // horizontal velocity is near -3.42 in x and -3.64 in z.
    const std::vector<Case> cases = {
        {0, 0.1f, {1, 0, 0}},
        {0, 1, {1, 0, 0}},
        {-0.3f, 0, {0, 0, 1}},
        // The camera's pitch shortens the forward part before it is laid flat.
        {0.5f, -0.5f, glm::normalize(glm::vec3(-std::cos(glm::radians(20.0f)), 0, -1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
        Place(*player, {0, 20, 0});  // in the air: no friction, the velocity is the player's own
        Stick(c.horizontal, c.vertical);
        Frames(20);
        const glm::vec3 wanted = playerInputs->MoveDirection();
        EXPECT_FLOAT_EQ(wanted.y, 0);
        EXPECT_NEAR(glm::dot(glm::normalize(wanted), c.direction), 1, 1e-4f);
        const glm::vec3 v = Velocity();
        // Place puts the body at rest and each axis gains at most 1 per physics step, so 20 frames
        // are ample to reach 5.
        EXPECT_NEAR(v.x, c.direction.x * 5, 1e-3f);
        EXPECT_NEAR(v.z, c.direction.z * 5, 1e-3f);
        EXPECT_NEAR(glm::dot(player->GetTransform()->Forward(), c.direction), 1, 1e-4f) << "turned at once";
        EXPECT_EQ(player->CurrentCharacterState(), State::Move);
    }
}

TEST_F(PlayerTest, EachPhysicsStepChangesEachHorizontalAxisByAtMostTheLimit) {
    Place(*player, {0, 20, 0});
    StepProbe& probe = Probe();
    // Full diagonal is speed 5 split over two axes, about 3.54 each, so at 1 per step it takes
    // four steps to reach and four to brake. Being in the air keeps friction out of both.
    Stick(1, 1);
    Frames(30);
    Stick(0, 0);
    Frames(30);
    // 60 frames make about 50 steps of 0.02 s; the bound guards against a probe that hardly ran
    // and so checked nothing.
    ASSERT_GT(probe.velocities.size(), 40u);
    float fastest = 0;
    for (std::size_t i = 1; i < probe.velocities.size(); ++i) {
        const glm::vec3 change = probe.velocities[i] - probe.velocities[i - 1];
        EXPECT_LE(std::abs(change.x), 1 + 1e-4f) << "step " << i;
        EXPECT_LE(std::abs(change.z), 1 + 1e-4f) << "step " << i;
        EXPECT_NEAR(change.y, -9.81f * 0.02f, 1e-3f) << "gravity alone moves the vertical speed";
        fastest = std::max(fastest, Flat(probe.velocities[i]));
    }
    EXPECT_NEAR(fastest, 5, 1e-3f);
    EXPECT_NEAR(Flat(probe.velocities.back()), 0, 1e-4f) << "braked to a stop";
    EXPECT_EQ(player->CurrentCharacterState(), State::None);
}

TEST_F(PlayerTest, OutsidePlayTheInputIsReadButNothingDrives) {
    for (auto state : {fidgo::StateGameEnum::Menu, fidgo::StateGameEnum::Pause}) {
        SCOPED_TRACE(static_cast<int>(state));
        SetGameState(state);
        Place(*player, {0, 0, 0});
        Stick(1, 0);
        Frames(30);
        EXPECT_NEAR(Flat(Velocity()), 0, 1e-3f);
        EXPECT_NEAR(move->MoveDirection().x, 1, 1e-4f) << "the stick is still read every frame";
        EXPECT_NEAR(inputs->MoveDirectHorizontal(), 1, 1e-6f);
    }
    SetGameState(fidgo::StateGameEnum::Game);
    // The stick was left at (1, 0), so the held input must start driving once play is told.
    Frames(30);
    EXPECT_GT(Flat(Velocity()), 4);
}

// Spawned behind the menu, before any change of the game state has been told.
class PlayerBehindTheMenuTest : public CharacterWorldFixture {};

TEST_F(PlayerBehindTheMenuTest, IsNotDrivenBeforePlayStarts) {
    StartMatch();
    fidgo::Player* player = GetPlayer();
    Place(*player, {0, 0, 0});
    // The stick is pushed on purpose, so that standing still shows the pause at work and not
    // missing input.
    engine::InputAxes::SetAxis(engine::InputAxes::VERTICAL, this, 1.0f);
    Frames(30);
    EXPECT_TRUE(player->IsPause());
    EXPECT_NEAR(glm::length(player->GetRigidbody()->GetVelocity()), 0, 1e-3f);
    EXPECT_EQ(player->CurrentCharacterState(), State::None);
}

TEST_F(PlayerTest, TheReaderPlacesTheStickAndTheFingerLiftRaisesUpInput) {
    Stick(0.5f, -0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(inputs->MoveDirectHorizontal(), 0.5f);
    EXPECT_FLOAT_EQ(inputs->MoveDirectVertical(), -0.25f);
    // The handle's range is 100, so 0.5 and -0.25 land at 50 and -25.
    EXPECT_EQ(joystick->handle->anchoredPosition, glm::vec2(50, -25));

    int ups = 0;
    playerInputs->OnUpInput.Add([&ups] { ++ups; });
    Frames(20);
    ASSERT_EQ(player->CurrentCharacterState(), State::Move);
    joystick->OnPointerUp();
    Frames(10);
    EXPECT_EQ(ups, 1);
    EXPECT_NE(player->CurrentCharacterState(), State::Jump) << "nothing asks for a jump";
}

TEST_F(PlayerTest, JumpOnlyFromMoveThenLandsAfterTheGroundCheckReturns) {
    fidgo::GroundChecker* ground = player->GetGroundChecker();
    // Both ways in are refused at rest: Jump needs the Move state, CheckJump the permission that a
    // movement report gives.
    player->Jump();
    EXPECT_EQ(player->CurrentCharacterState(), State::None);
    EXPECT_TRUE(ground->IsEnabled());
    EXPECT_TRUE(ground->IsGround());
    player->CheckJump();
    EXPECT_EQ(player->CurrentCharacterState(), State::None) << "no movement report allowed it";
    EXPECT_EQ(Heard(PLAYER_JUMP_SOUND), 0);

    Stick(0, 1);
    Frames(10);
    ASSERT_EQ(player->CurrentCharacterState(), State::Move);
    ASSERT_TRUE(player->CanJump());
    player->CheckJump();
    EXPECT_EQ(player->CurrentCharacterState(), State::Jump);
    EXPECT_FALSE(player->CanJump());
    // The checker is off during take-off; left on, it would still be touching the platform and
    // could end the jump at once.
    EXPECT_FALSE(ground->IsEnabled());
    EXPECT_FALSE(ground->NeedCheck());
    EXPECT_FALSE(ground->IsGround());
    EXPECT_TRUE(animator->IsTriggerSet(fidgo::CharacterAnim().JUMP_PARAM));
    EXPECT_FALSE(animator->GetBool("end_jump"));
    EXPECT_EQ(Heard(PLAYER_JUMP_SOUND), 1);

    Frames(2);
    EXPECT_GT(Velocity().y, 3) << "the take-off force";
    EXPECT_GT(Velocity().z, 3) << "forward as well";
    // 20 frames are about 0.33 s, just past the 0.3 s delay, and the jump must still be running
    // when the checker comes back.
    Frames(20);  // 0.3 s of real time
    EXPECT_TRUE(ground->IsEnabled());
    EXPECT_TRUE(ground->NeedCheck());
    EXPECT_EQ(player->CurrentCharacterState(), State::Jump);
    EXPECT_EQ(Heard(PLAYER_LAND_SOUND), 0) << "still in the air";
    for (int frame = 0; frame < 120 && player->CurrentCharacterState() == State::Jump; ++frame) Frames(1);
    EXPECT_TRUE(ground->IsGround());
    EXPECT_NE(player->CurrentCharacterState(), State::Jump);
    EXPECT_TRUE(animator->GetBool("end_jump"));
    EXPECT_EQ(Heard(PLAYER_LAND_SOUND), 1);
    EXPECT_EQ(Heard(PLAYER_JUMP_SOUND), 1);
}

TEST_F(PlayerTest, FallingOffEndsTheMatchOnce) {
    int ends = 0;
    // Starts as true so that the false checked below has to come from the event.
    bool won = true;
    game->OnEndGameAction.Add([&](bool isWin) {
        ++ends;
        won = isWin;
    });
    // The platform is 30 wide, so its edge is at x = 15 and nothing catches a body at 20.
    Place(*player, {20, -0.6f, 0});  // beside the platform
    Frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(won);
    EXPECT_TRUE(game->IsEndGame());
    EXPECT_TRUE(animator->GetBool("death"));
    EXPECT_TRUE(player->GetRigidbody()->IsKinematic());
    EXPECT_FALSE(player->GetGameObject()->GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_TRUE(animator->IsTriggerSet("fail")) << "the end-of-level event posed the player";
    Frames(30);
    // The body is still below the platform 30 frames later, yet the end is not raised again and
    // the fall sound has played once.
    EXPECT_EQ(ends, 1);
    EXPECT_LT(player->GetTransform()->GetPosition().y, -0.5f);
    EXPECT_EQ(Heard(PLAYER_FALL_SOUND), 1);
}

TEST_F(PlayerTest, TheEndOfTheLevelPosesThePlayer) {
    struct Case {
        bool isWin;
        State state;
    };
    for (const Case c : {Case{true, State::Win}, Case{false, State::Fail}}) {
        SCOPED_TRACE(c.isWin);
        // Running first makes the move flag's reset visible, since it would be false at rest
        // anyway.
        Stick(1, 0);
        Frames(10);
        // The event is raised directly, so the poses are tested without a fall and for a win too.
        game->OnEndGameAction.Invoke(c.isWin);
        EXPECT_EQ(player->CurrentCharacterState(), c.state);
        EXPECT_TRUE(player->GetRigidbody()->IsKinematic());
        EXPECT_FALSE(animator->GetBool("move"));
        EXPECT_EQ(animator->GetBool("win"), c.isWin);
        EXPECT_EQ(animator->IsTriggerSet("fail"), !c.isWin);
        Frames(10);
        EXPECT_EQ(player->CurrentCharacterState(), c.state) << "no movement report in the pose";
        // Reborn undoes the pose between rounds, since a kinematic body could not run again. The
        // fail trigger is cleared by hand so the rounds do not depend on their order.
        player->Reborn();
        animator->ResetTrigger("fail");
    }
}

TEST_F(PlayerTest, RebornBringsTheFallenPlayerBack) {
    // A finger still on the stick when the player falls.
    engine::PointerEventData finger;
    // Half the 100-unit range to the right of the joystick's position, so the stick has a value
    // for the rebirth to release.
    finger.canvasPosition = static_cast<engine::RectTransform*>(joystick->GetTransform())->GetCanvasPosition() + glm::vec2(50, 0);
    joystick->OnDrag(finger);
    ASSERT_NE(joystick->Value(), glm::vec2(0.0f));
    Place(*player, {20, -1, 0});
    Frames(2);
    ASSERT_TRUE(game->IsEndGame());
    // The body is put back on the platform before Reborn, away from the drop that ended the match.
    Place(*player, {0, 0, 0});
    player->Reborn();
    EXPECT_EQ(player->CurrentCharacterState(), State::None);
    EXPECT_EQ(move->MoveDirection(), glm::vec3(0.0f));
    EXPECT_FALSE(animator->GetBool("death"));
    EXPECT_FALSE(animator->GetBool("move"));
    EXPECT_FALSE(player->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(player->GetGameObject()->GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_EQ(Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(joystick->Value(), glm::vec2(0.0f)) << "the in-match screen releases the stick";

    SetGameState(fidgo::StateGameEnum::Game);
    Stick(1, 0);
    Frames(30);
    EXPECT_GT(Flat(Velocity()), 4) << "plays again";
}

TEST_F(PlayerTest, AHitStartsAPushWithFeedback) {
    // The counter is static and may hold earlier taps, so the test compares with its value at the
    // start.
    const int haptics = engine::Device::HapticCount();
    // The call returns no damage info for a push, so the state and the haptic count show that it
    // took effect.
    EXPECT_FALSE(player->GetDamage(fidgo::InfoAttack(fidgo::TypeObject::AI, {0, 0, 6}, 1)).has_value());
    EXPECT_EQ(player->CurrentCharacterState(), State::Push);
    EXPECT_EQ(engine::Device::HapticCount(), haptics + 1);
    player->GetDamage(fidgo::InfoAttack(fidgo::TypeObject::AI, {0, 0, 6}, 1));
    EXPECT_EQ(engine::Device::HapticCount(), haptics + 1) << "ignored during the push";
}

}  // namespace
}  // namespace character_test
