/*
 * Checks how a camera trails a target at an offset, and how that offset and the camera's rotation
 * are animated between the play framing, the pulled-back framing of a grown player and the close
 * win framing. SetUp writes the constants below into a configuration, builds the rig and runs one
 * frame so that the follower starts from them. The tests then trigger an animation, advance frames
 * and compare offset, angles and running tweens, which are counted by id. Starting one animation
 * has to cancel the one it replaces, and most expectations rest on that or on the easing of the
 * follow step.
 */
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/NullSoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraConfig.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "support/EngineFixture.h"

namespace camera_test {
namespace {

using fidgo::CameraFollow;

const glm::vec3 START_OFFSET{0, 6.6f, -6.56f};
// Differs from the start offset on all three axes, so an axis left out of the blend would show.
const glm::vec3 HELPER_MAX{2, 10.5f, -10.5f};
const glm::vec3 BASE_ROTATION{20, 0, 0};
const glm::vec3 WIN_OFFSET{0, 2.8f, -4};
const glm::vec3 WIN_ROTATION{10, 0, 0};
constexpr float CHANGE_SIZE_SECONDS = 1.5f;
constexpr float WIN_SECONDS = 1.5f;
// A follow step covers speed times step length of the remaining way, so a step of 0.2 seconds
// covers all of it.
constexpr float SMOOTH_SPEED = 5;

// Compares axis by axis. Failures are reported from inside this helper, so tests that loop over
// cases add a trace to tell them apart.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera rig on its own: the camera with its follower and controller, a target to follow and
// two firework objects.
class CameraFollowTest : public testing_support::EngineFixture {
protected:
    // Runs in a fixed order: base fixture, configuration, rig, then one frame. A failed ASSERT
    // here makes GoogleTest skip the test body, so the tests can use the pointers without checking
    // them.
    void SetUp() override {
        EngineFixture::SetUp();
        // A fresh recorder, so that a test can compare the whole list of played sounds.
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
        nlohmann::ordered_json json = {
            {"_offset", {START_OFFSET.x, START_OFFSET.y, START_OFFSET.z}},
            {"_rotation", {BASE_ROTATION.x, BASE_ROTATION.y, BASE_ROTATION.z}},
            {"_helperMaxOffset", {HELPER_MAX.x, HELPER_MAX.y, HELPER_MAX.z}},
            {"_timeChangeSize", CHANGE_SIZE_SECONDS},
            {"_smoothSpeed", SMOOTH_SPEED},
            {"_winOffset", {WIN_OFFSET.x, WIN_OFFSET.y, WIN_OFFSET.z}},
            {"_winRotation", {WIN_ROTATION.x, WIN_ROTATION.y, WIN_ROTATION.z}},
            {"_winAnimDuration", WIN_SECONDS},
            {"_animType", "Linear"}};
        auto config = std::make_shared<fidgo::CameraConfig>();
        engine::ConfigReader reader(json, "CameraConfig.json");
        ASSERT_TRUE(fidgo::CameraConfig::Read(reader, *config));

        // The camera hangs under a rig so that letting go of the target can be seen as a change of
        // parent.
        rig = engine::GameObject::Create("Rig")->GetTransform();
        engine::GameObject* object = engine::GameObject::Create("Main Camera", rig);
        camera = object->AddComponent<engine::Camera>();
        // With 90 degrees and a square view, the half width at depth d is d itself, which keeps
        // the frustum cases easy to work out.
        camera->fieldOfView = 90;
        camera->SetAspect(1);
        follow = object->AddComponent<CameraFollow>();
        follow->cameraConfig = config;
        for (const char* name : {"Fireworks_1", "Fireworks_2"}) {
            engine::GameObject* fireworks = engine::GameObject::Create(name);
            // Hidden from the start, so seeing them active later proves that a win switched them
            // on.
            fireworks->SetActive(false);
            follow->_winObjects.push_back(fireworks->GetTransform());
        }
        follow->_fireworksAudioClip = engine::AudioClip("fireworks");
        controller = object->AddComponent<fidgo::CameraController>();
        controller->Setup(follow, camera);
        target = engine::GameObject::Create("Target")->GetTransform();
        follow->SetTarget(target);
        Frames(1);  // Start
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>());
    }

    // Counts 60 frames to the second and rounds to the nearest: 0.75 seconds is 45 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    static int Tweens(const char* id) { return engine::Engine::Current().Tweens().CountById(id); }
    bool FireworksOn() const {
        for (engine::Transform* fireworks : follow->_winObjects) {
            if (!fireworks->GetGameObject()->IsActiveSelf()) return false;
        }
        return true;
    }
    // Not the negation of FireworksOn: with one firework on and one off, both return false.
    bool FireworksOff() const {
        for (engine::Transform* fireworks : follow->_winObjects) {
            if (fireworks->GetGameObject()->IsActiveSelf()) return false;
        }
        return true;
    }

    engine::Transform* rig = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    fidgo::CameraController* controller = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(CameraFollowTest, StartCopiesTheConfiguration) {
    ExpectNear(follow->CurrentOffset(), START_OFFSET);
    ExpectNear(follow->StartOffset(), START_OFFSET);
}

TEST_F(CameraFollowTest, OnlyPointsStrictlyInsideTheViewportAndInFrontAreInTheFrustum) {
    // A rig of its own at the origin, looking along +z: at depth 5 the viewport spans x and y in
    // [-5, 5] (90 degrees, square).
    follow->SetTarget(nullptr);
    // Without this the follower could pick up a target again and move the camera away from the
    // origin.
    follow->autoTargetPlayer = false;
    rig->SetPosition({0, 0, 0});
    camera->GetTransform()->SetLocalPosition({0, 0, 0});
    // The identity rotation; glm takes w first.
    camera->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    struct Case {
        glm::vec3 world;
        bool inside;
    };
    // At depth 5 a point at x = 4.99 lands at 0.5 + 4.99 / 10 = 0.999 and is inside, while x = 5
    // lands on 1 and is out. The point straight behind the camera projects to the middle of the
    // view, so only its depth can rule it out.
    const Case cases[] = {
        {{0, 0, 5}, true},       {{4.99f, 0, 5}, true},  {{0, -4.99f, 5}, true},
        {{5, 0, 5}, false},      {{-5, 0, 5}, false},    {{0, 5, 5}, false},
        {{0, -5, 5}, false},     {{5, 5, 5}, false},     {{7, 0, 5}, false},
        {{0, 0, -5}, false},     {{0.1f, 0.1f, -1}, false},
    };
    for (const Case& c : cases) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(c.world);
        EXPECT_EQ(controller->CheckInCameraFrustum(c.world), c.inside)
            << "world (" << c.world.x << ", " << c.world.y << ", " << c.world.z << ") viewport (" << viewport.x << ", "
            << viewport.y << ", " << viewport.z << ")";
    }
    // The edge cases above do land on the edge exactly.
    EXPECT_FLOAT_EQ(camera->WorldToViewportPoint({5, 0, 5}).x, 1.0f);
    EXPECT_FLOAT_EQ(camera->WorldToViewportPoint({0, -5, 5}).y, 0.0f);
}

TEST_F(CameraFollowTest, HelperOffsetPullsBackWithTheGrowthWithinItsBounds) {
    struct Case {
        float koef;
        glm::vec3 expected;
    };
    const glm::vec3 middle = (START_OFFSET + HELPER_MAX) / 2.0f;
    // The factor is held between 0 and 1: 2 gives the same offset as 1, and -1 the same as 0. At
    // 0.5 the offset is (1, 8.55, -8.53).
    const Case cases[] = {
        {0, START_OFFSET}, {0.5f, middle}, {1, HELPER_MAX}, {2, HELPER_MAX}, {-1, START_OFFSET},
    };
    // The cases run on one follower, each starting where the last one ended. The result must
    // therefore depend on the factor and the configured bounds, not on the current offset.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.koef);
        // Turned away before each case, so that the return to the base rotation is tested every
        // time.
        camera->GetTransform()->SetEulerAngles({45, 30, 0});
        follow->SetHelperOffset(c.koef);
        EXPECT_EQ(Tweens(CameraFollow::START_POS_ID), 1);
        Seconds(CHANGE_SIZE_SECONDS / 2);
        // Together with the line above this makes 45 + 51 = 96 frames, or 1.6 seconds, just past
        // the 1.5 the tween takes.
        Seconds(CHANGE_SIZE_SECONDS / 2 + 0.1f);
        ExpectNear(follow->CurrentOffset(), c.expected);
        ExpectNear(camera->GetTransform()->GetEulerAngles(), BASE_ROTATION, 1e-2f);
    }
}

TEST_F(CameraFollowTest, TheCloseFramingAndBackCancelEachOther) {
    follow->WinAnim();
    EXPECT_TRUE(FireworksOn());
    // The cast holds because SetUp installed a NullSoundPlayer.
    EXPECT_EQ(static_cast<engine::NullSoundPlayer&>(engine::SoundPlayer::Get()).PlayedSounds(),
              std::vector<std::string>{"fireworks"});
    // Offset and rotation run as separate tweens with their own ids, so a cancel has to stop both.
    EXPECT_EQ(Tweens(CameraFollow::START_ANIM_ID), 1);
    EXPECT_EQ(Tweens(CameraFollow::START_ANIM_ROT_ID), 1);
    Seconds(WIN_SECONDS / 2);
    const glm::vec3 halfway = follow->CurrentOffset();
    // Linear easing puts it near (0, 4.7, -5.28) at half time. One frame moves the offset by about
    // 0.05, so the tolerance allows for about two frames.
    ExpectNear(halfway, (START_OFFSET + WIN_OFFSET) / 2.0f, 0.1f);

    follow->ToStartPos();
    EXPECT_EQ(Tweens(CameraFollow::START_ANIM_ID), 0);
    EXPECT_EQ(Tweens(CameraFollow::START_ANIM_ROT_ID), 0);
    EXPECT_EQ(Tweens(CameraFollow::START_POS_ID), 1);
    EXPECT_EQ(Tweens(CameraFollow::START_POS_ROT_ID), 1);
    EXPECT_TRUE(FireworksOff());
    Frames(1);
    // The win offset is about 2.3 away from the halfway point, so a return that first jumped there
    // would fail clearly.
    EXPECT_LT(glm::distance(follow->CurrentOffset(), halfway), 0.1f) << "from where it was, not from the close framing";
    Seconds(1.1f);
    ExpectNear(follow->CurrentOffset(), START_OFFSET);
    ExpectNear(camera->GetTransform()->GetEulerAngles(), BASE_ROTATION, 1e-2f);

    // A growth during the close framing replaces it too.
    follow->StartAnim();
    Seconds(0.5f);
    // A second of the close framing is still to run here. If its tweens survived, they would go on
    // pulling towards the win offset.
    follow->SetHelperOffset(0);
    EXPECT_EQ(Tweens(CameraFollow::START_ANIM_ID), 0);
    EXPECT_EQ(Tweens(CameraFollow::START_ANIM_ROT_ID), 0);
    Seconds(CHANGE_SIZE_SECONDS + 0.1f);
    ExpectNear(follow->CurrentOffset(), START_OFFSET);
}

TEST_F(CameraFollowTest, TheCloseFramingReachesTheWinOffsetAndRotation) {
    follow->StartAnim();
    EXPECT_TRUE(FireworksOff()) << "only a win shows them";
    Seconds(WIN_SECONDS + 0.1f);
    ExpectNear(follow->CurrentOffset(), WIN_OFFSET);
    ExpectNear(camera->GetTransform()->GetEulerAngles(), WIN_ROTATION, 1e-2f);
    // A step of 1/60 second closes 5/60 of the gap, so after 60 steps about half a percent of it
    // is left, well within the tolerance below.
    Seconds(1);  // the follow step trails the offset
    ExpectNear(camera->GetTransform()->GetPosition(), target->GetPosition() + WIN_OFFSET, 0.05f);
}

TEST_F(CameraFollowTest, TheFollowStepEasesAndSnapsOnceSpeedTimesStepReachesOne) {
    // Leaves the step length to the test, since frames no longer move the camera.
    follow->updateType = engine::AbstractTargetFollower::UpdateType::ManualUpdate;
    follow->autoTargetPlayer = false;
    struct Case {
        float deltaTime;
        float fraction;
    };
    // The fraction is speed times step, capped at 1: 5 * 0.02 = 0.1, while 5 * 0.5 = 2.5 still
    // stops at the goal instead of overshooting.
    const Case cases[] = {{0, 0}, {0.02f, 0.1f}, {0.1f, 0.5f}, {0.2f, 1}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deltaTime);
        // Starting at the origin makes the expected position simply the goal times the fraction.
        // With the goal at (10, 6.6, -2.56), a step of 0.1 gives (5, 3.3, -1.28).
        camera->GetTransform()->SetPosition({0, 0, 0});
        target->SetPosition({10, 0, 4});
        const glm::vec3 goal = target->GetPosition() + START_OFFSET;
        follow->ManualUpdate(c.deltaTime);
        ExpectNear(camera->GetTransform()->GetPosition(), goal * c.fraction);
    }
    // Without a target even a step long enough to snap must leave the camera where it is.
    follow->SetTarget(nullptr);
    camera->GetTransform()->SetPosition({1, 2, 3});
    follow->ManualUpdate(0.5f);
    ExpectNear(camera->GetTransform()->GetPosition(), {1, 2, 3});
}

TEST_F(CameraFollowTest, RotateTurnsThePlayOffsetAndRefusesOtherValues) {
    struct Case {
        CameraFollow::PlatformPos side;
        glm::vec3 offset;
    };
    // Right moves the depth of -6.56 onto x and Left does so with the sign flipped. Every turn
    // starts from the play offset: if Left worked on the result of Right, whose z is 0, its x
    // would be 0 instead of 6.56.
    const Case cases[] = {
        {CameraFollow::PlatformPos::Right, {START_OFFSET.z, START_OFFSET.y, 0}},
        {CameraFollow::PlatformPos::Left, {-START_OFFSET.z, START_OFFSET.y, 0}},
        {CameraFollow::PlatformPos::Forward, START_OFFSET},
    };
    for (const Case& c : cases) {
        follow->Rotate(c.side);
        ExpectNear(follow->CurrentOffset(), c.offset);
    }
    // Leaves a turned offset in place, so that falling back to Forward on a bad value would be
    // noticed.
    follow->Rotate(CameraFollow::PlatformPos::Right);
    const glm::vec3 before = follow->CurrentOffset();
    // Cleared so that the counts below cover only the refused call.
    Logs().Clear();
    follow->Rotate(static_cast<CameraFollow::PlatformPos>(7));
    EXPECT_EQ(follow->CurrentOffset(), before);
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 1);
    EXPECT_EQ(Logs().CountContaining("orientation"), 1);
}

TEST_F(CameraFollowTest, ATargetBelowMinusFiveIsLetGo) {
    // The heights lie 0.1 to either side of the limit, which checks the threshold without relying
    // on a comparison at exactly -5.
    target->SetPosition({0, -4.9f, 0});
    Frames(2);
    EXPECT_EQ(follow->Target(), target);
    EXPECT_EQ(camera->GetTransform()->GetParent(), rig);

    target->SetPosition({0, -5.1f, 0});
    Frames(1);
    const glm::vec3 letGo = camera->GetTransform()->GetPosition();
    EXPECT_EQ(follow->Target(), nullptr);
    EXPECT_EQ(camera->GetTransform()->GetParent(), nullptr);
    // A camera still parented to the rig would be carried along by this move.
    rig->SetPosition({0, 50, 0});
    Frames(10);
    EXPECT_EQ(follow->Target(), nullptr) << "nothing tagged Player to take back";
    // Detached, it stays where it was when the rig moves.
    ExpectNear(camera->GetTransform()->GetPosition(), letGo);

    engine::GameObject* player = engine::GameObject::Create("Player");
    // Auto-targeting goes by the tag, and one frame is enough for it to take the new target.
    player->SetTag("Player");
    Frames(1);
    EXPECT_EQ(follow->Target(), player->GetTransform()) << "auto-targeting takes the player";
}

}  // namespace
}  // namespace camera_test
