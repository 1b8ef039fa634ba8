/*
 * Checks how a camera maps world points to viewport and screen positions and back, and which
 * camera counts as the main one. The fixture fixes the screen at 800 by 400 and the vertical view
 * at 90 degrees, so expected values can be worked out by hand. Tests then change the transform,
 * parent, view angle, screen or aspect and compare projected points. The screen size is global
 * state, which is why it is put back after each test.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;

class CameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(800, 400);
        _camera = engine::GameObject::Create("camera")->AddComponent<Camera>();
        _camera->fieldOfView = 90.0f;
    }
    void TearDown() override {
        // The screen size outlives the fixture, so leaving 800 by 400 here would leak into later
        // tests.
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        EngineFixture::TearDown();
    }

    Camera* _camera = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// With a 90 degree vertical view and a 2:1 screen, a point at depth d is on the top edge at
// height d and on the right edge at 2d.
TEST_F(CameraTest, WorldToViewportPointLooksAlongPlusZInTheLeftHandedFrame) {
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
    };
    // At depth d the picture is 4d wide and 2d high. For (5, 2.5, 5), x is 0.5 + 5/20 = 0.75 and y
    // is 0.5 + 2.5/10 = 0.75; z carries the depth unchanged.
    const Case cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f, 5}},     // straight ahead
        {{10, 0, 5}, {1.0f, 0.5f, 5}},    // right edge: +x is right
        {{-10, 0, 5}, {0.0f, 0.5f, 5}},   // left edge
        {{0, 5, 5}, {0.5f, 1.0f, 5}},     // top edge: +y is up
        {{0, -5, 5}, {0.5f, 0.0f, 5}},    // bottom edge
        {{-10, -5, 5}, {0.0f, 0.0f, 5}},  // bottom-left corner is the origin
        {{5, 2.5f, 5}, {0.75f, 0.75f, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y << ", " << c.world.z);
        ExpectNear(_camera->WorldToViewportPoint(c.world), c.viewport);
    }
}

TEST_F(CameraTest, PointsBehindOrBesideTheCameraHaveNoPositiveDepth) {
    EXPECT_NEAR(_camera->WorldToViewportPoint({0, 0, -3}).z, -3.0f, 1e-5f);
    EXPECT_NEAR(_camera->WorldToViewportPoint({1, 1, 0}).z, 0.0f, 1e-5f);
    // At depth zero the perspective division has no finite answer, so the result only has to stay
    // finite, not land anywhere particular.
    const glm::vec3 beside = _camera->WorldToViewportPoint({2, 0, 0});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraTest, FollowsItsObjectsPlacementButNotItsScale) {
    engine::Transform* t = _camera->GetTransform();
    t->SetPosition({1, 2, 3});
    // A quarter turn about y: the camera now looks along +x, and its right is -z.
    t->SetEulerAngles({0, 90, 0});
    t->SetLocalScale({3, 3, 3});

    // From (1, 2, 3) along +x this point is 4 ahead. If the scale of 3 counted, the depth would
    // come out as 4/3.
    ExpectNear(_camera->WorldToViewportPoint({5, 2, 3}), {0.5f, 0.5f, 4});
    // It lies 8 toward -z, and the half width at depth 4 is 2 * 4 = 8, hence the right edge.
    ExpectNear(_camera->WorldToViewportPoint({5, 2, -5}), {1.0f, 0.5f, 4});

    // The play camera: behind and above, pitched down 20 degrees, sees a point ahead on the
    // ground in the lower half of the picture.
    t->SetLocalScale({1, 1, 1});
    t->SetPosition({0, 6.6f, -6.56f});
    t->SetEulerAngles({20, 0, 0});
    // The origin lies about 45 degrees below the horizontal as seen from here, so about 25 below
    // the pitched axis. That is inside the 45 degree half angle, giving a y of roughly 0.27.
    const glm::vec3 ground = _camera->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(ground.x, 0.5f, 1e-4f);
    EXPECT_GT(ground.y, 0.0f);
    EXPECT_LT(ground.y, 0.5f);
    EXPECT_GT(ground.z, 0.0f);
}

TEST_F(CameraTest, APointsPlaceFollowsEveryChangeOfTheViewBetweenTwoLooks) {
    engine::Transform* rig = engine::GameObject::Create("rig")->GetTransform();
    // With a parent, the camera's world pose can change without its own transform being touched.
    _camera->GetTransform()->SetParent(rig, false);
    struct Case {
        const char* change;
        void (*apply)(Camera&, engine::Transform&);
    };
    // The changes pile up from case to case, so order matters: the square screen takes the aspect
    // from 2 to 1, then the set aspect takes it from 1 to 0.5.
    const Case cases[] = {
        {"the camera moves", [](Camera& c, engine::Transform&) { c.GetTransform()->SetLocalPosition({1, 0, 0}); }},
        {"a parent turns", [](Camera&, engine::Transform& r) { r.SetEulerAngles({0, 20, 0}); }},
        {"the view widens", [](Camera& c, engine::Transform&) { c.fieldOfView = 60.0f; }},
        {"the screen changes", [](Camera&, engine::Transform&) { engine::Screen::SetSize(400, 400); }},
        {"the aspect is set", [](Camera& c, engine::Transform&) { c.SetAspect(0.5f); }},
    };
    const glm::vec3 point(3, 2, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Looking once before the change gives the camera a chance to keep a view that would then
        // be stale.
        const glm::vec3 before = _camera->WorldToViewportPoint(point);
        c.apply(*_camera, *rig);
        const glm::vec3 after = _camera->WorldToViewportPoint(point);
        // Proves the change is visible at this point; otherwise the comparison with the fresh
        // camera could pass on an outdated view.
        EXPECT_GT(glm::distance(before, after), 1e-3f);
        // The fresh answer, as a camera that never looked before gives it.
        auto* fresh = engine::GameObject::Create("fresh")->AddComponent<Camera>();
        // The fresh camera has no parent, so it takes the world pose, not the local one.
        fresh->GetTransform()->SetPositionAndRotation(_camera->GetTransform()->GetPosition(), _camera->GetTransform()->GetRotation());
        fresh->fieldOfView = _camera->fieldOfView;
        fresh->SetAspect(_camera->Aspect());
        ExpectNear(after, fresh->WorldToViewportPoint(point), 1e-5f);
        engine::GameObject::DestroyImmediate(fresh->GetGameObject());
    }
}

TEST_F(CameraTest, ViewportToWorldPointInvertsTheMapping) {
    _camera->GetTransform()->SetPosition({-2, 1, 4});
    _camera->GetTransform()->SetEulerAngles({15, -30, 5});
    // The z of each viewport point is its depth and must not be zero, where a whole view collapses
    // into one point.
    for (const glm::vec3 viewport : {glm::vec3(0.5f, 0.5f, 1), glm::vec3(0, 0, 3), glm::vec3(1, 0.25f, 10)}) {
        const glm::vec3 world = _camera->ViewportToWorldPoint(viewport);
        ExpectNear(_camera->WorldToViewportPoint(world), viewport, 1e-3f);
    }
}

TEST_F(CameraTest, AspectAndPixelsFollowTheScreenAndTheViewportRectangle) {
    EXPECT_FLOAT_EQ(_camera->Aspect(), 2.0f);
    _camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    // Half of 800 by half of 400 starting at x 400 gives 400 by 200 pixels, so the aspect is still
    // 2. The rectangle's centre is (400 + 200, 0 + 100), where the point straight ahead lands
    // below.
    EXPECT_EQ(_camera->PixelRect(), glm::ivec4(400, 0, 400, 200));
    EXPECT_FLOAT_EQ(_camera->Aspect(), 2.0f);
    const glm::vec3 screen = _camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(screen.x, 600.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 100.0f, 1e-3f);
    _camera->SetAspect(1.0f);
    EXPECT_FLOAT_EQ(_camera->Aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    auto* second = engine::GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), _camera);

    second->GetGameObject()->SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), second);

    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), _camera);
    // An inactive object rules its camera out just as disabling the component does, leaving none
    // to choose.
    _camera->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    second->SetEnabled(true);
    engine::GameObject::Destroy(second->GetGameObject());
    // Destroy is followed by a frame before the checks, unlike DestroyImmediate. The first camera
    // still exists but is inactive, so an empty list shows that such cameras are left out.
    Frames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
}

}  // namespace
