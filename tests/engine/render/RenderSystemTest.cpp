/*
 * Runs engine frames against a backend that draws nothing and inspects what the render system
 * gathered for them. Each test places objects in the world, calls Frames, and then reads the
 * batches, shadows, sprites and lights of the last frame or its draw call and triangle counts.
 * Changes to the scene show up only after another frame has run. The fixture owns the render
 * system, which owns the backend, and the screen size is global state that has to be put back
 * after each test.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "support/EngineFixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::RenderFrame;
using engine::RenderStats;
using engine::ShaderType;

// An arena in miniature: a camera above and behind the origin looking down at it, bubbles
// sharing one dome mesh and one material, figures sharing a capsule.
class RenderSystemTest : public testing_support::EngineFixture {
protected:
    // The raw backend pointer has to be taken before the move, which leaves the unique_ptr empty.
    // The camera stands 12 up and 12 back with a 45 degree tilt, so its centre ray meets the
    // ground exactly at the origin.
    void SetUp() override {
        EngineFixture::SetUp();
        auto backend = std::make_unique<engine::NullRenderBackend>(glm::ivec2(640, 640));
        _backend = backend.get();
        _system = std::make_unique<engine::RenderSystem>(std::move(backend));
        Engine().AddSystem(_system.get());
        _camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        _camera->GetTransform()->SetPosition({0, 12, -12});
        _camera->GetTransform()->SetEulerAngles({45, 0, 0});
        _dome = std::make_shared<engine::Mesh>(engine::MeshBuilder::Dome());
        _capsule = std::make_shared<engine::Mesh>(engine::MeshBuilder::Capsule());
        _bubble = std::make_shared<Material>("Bubble");
    }
    // The render system is destroyed before the base fixture tears down. The screen size is static
    // and follows the backend, so without the reset later tests would start with 640 x 640 or
    // whatever a test had set.
    void TearDown() override {
        _system.reset();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        EngineFixture::TearDown();
    }

    // Mesh and material may both be null, which the visibility test uses. The same pointers are
    // passed for many objects on purpose, since sharing them is what lets their draws be joined.
    MeshRenderer* Add(const std::shared_ptr<engine::Mesh>& mesh, std::shared_ptr<Material> material,
                      const glm::vec3& position) {
        auto* renderer = engine::GameObject::Create("thing")->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterial(std::move(material));
        renderer->GetTransform()->SetPosition(position);
        return renderer;
    }

    // The first view of the last frame, enough for tests with a single camera. at() throws when
    // there is no view, so a test without cameras must look at the view list itself.
    const RenderFrame::View& View() const { return _system->LastFrame().views.at(0); }

    // Not owned: it points into _system and is dangling once that has been reset.
    engine::NullRenderBackend* _backend = nullptr;
    std::unique_ptr<engine::RenderSystem> _system;
    engine::Camera* _camera = nullptr;
    std::shared_ptr<engine::Mesh> _dome, _capsule;
    std::shared_ptr<Material> _bubble;
};

// Headless, nobody looks at the world: WhenDrawn leaves it out of frames whose backend draws no
// picture, and gathers the last frame when it is asked for, with the counts an every-frame
// gathering gives.
TEST_F(RenderSystemTest, WhenDrawnGathersTheWorldOnlyWhenItIsAskedFor) {
    for (int i = 0; i < 10; ++i) Add(_dome, _bubble, {i - 4.5f, 0, 0});
    Frames(2);
    // Copied as a baseline, because the statistics move on with the following frames.
    const RenderStats always = _system->Stats().Last();
    ASSERT_EQ(_backend->FramesRendered(), 2);

    _system->SetWorldGather(engine::RenderSystem::GatherType::WhenDrawn);
    Add(_capsule, std::make_shared<Material>("Figure"), {0, 1, 0});
    Frames(3);
    // Still the 2 frames from before the switch; the 3 that followed never reached the backend.
    EXPECT_EQ(_backend->FramesRendered(), 2) << "nothing was handed to a backend that draws nothing";
    // View() asks for the last frame and so triggers the gathering. The ten domes form one batch
    // and the capsule the other.
    ASSERT_EQ(View().opaque.size(), 2u) << "the last frame, gathered on demand, has the new figure";
    EXPECT_EQ(_system->Stats().Last(), _system->LastFrame().Count());
    EXPECT_GT(_system->Stats().Last().triangles, always.triangles);
    // 2 frames before the switch and 3 after it.
    EXPECT_EQ(_system->Stats().FrameCount(), 5u) << "every frame's time is still recorded";
}

// Poses are only for the picture: while it is skipped they hold, and they go on once a backend
// draws again.
TEST_F(RenderSystemTest, AnimatorsRestWhileNoPictureIsMade) {
    // Stands in for a real controller and only counts how often the animator asks for a pose.
    struct Counting : engine::AnimatorController {
        int evaluations = 0;
        void Evaluate(engine::Animator&, float) override { ++evaluations; }
    };
    auto poses = std::make_shared<Counting>();
    engine::Animator* animator = engine::GameObject::Create("figure")->AddComponent<engine::Animator>();
    animator->SetController(poses);
    Frames(2);
    EXPECT_TRUE(engine::RenderSystem::IsWorldShown());
    EXPECT_EQ(poses->evaluations, 2);

    _system->SetWorldGather(engine::RenderSystem::GatherType::WhenDrawn);
    Frames(3);
    EXPECT_FALSE(engine::RenderSystem::IsWorldShown());
    EXPECT_EQ(poses->evaluations, 2);

    // One more frame adds one evaluation, giving 3; the three skipped frames are not made up for.
    _system->SetWorldGather(engine::RenderSystem::GatherType::Always);
    Frames(1);
    EXPECT_EQ(poses->evaluations, 3);
}

TEST_F(RenderSystemTest, IdenticalMeshesDrawAsOneInstancedCallWithTheirOwnColours) {
    for (int i = 0; i < 100; ++i) {
        // Lays out a 10 by 10 grid: the remainder picks the column and the integer division the
        // row. Number 37 lands at x = 7 - 4.5 = 2.5 and z = 3 - 4.5 = -1.5, which is checked
        // below.
        MeshRenderer* r = Add(_dome, _bubble, {(i % 10) - 4.5f, 0, (i / 10) - 4.5f});
        // The colour must belong to this renderer alone. If it changed the shared material, all
        // hundred would end up with the last value, 0.99.
        r->GetMaterials()[0]->SetColor(Material::COLOR, {i / 100.0f, 0, 0, 1});
    }
    Add(_capsule, std::make_shared<Material>("Figure"), {0, 1, 0});
    Frames(1);

    ASSERT_EQ(View().opaque.size(), 2u);
    const RenderFrame::Batch& bubbles = View().opaque[0];
    EXPECT_EQ(bubbles.mesh, _dome);
    ASSERT_EQ(bubbles.instances.size(), 100u);
    EXPECT_FLOAT_EQ(bubbles.instances[37].color.r, 0.37f);
    // Column 3 of a glm matrix holds the translation.
    EXPECT_EQ(bubbles.instances[37].model[3], glm::vec4(2.5f, 0, -1.5f, 1));

    // The sky costs one draw call and one triangle; the two batches add a call each, however many
    // instances they hold.
    const RenderStats expected{1 + 2, static_cast<std::int64_t>(1 + 100 * _dome->TriangleCount() +
                                                                _capsule->TriangleCount())};
    EXPECT_EQ(_system->Stats().Last(), expected);
    EXPECT_EQ(_backend->FramesRendered(), 1);
}

// Each object fails exactly one condition, apart from the one at the origin. They share mesh and
// material where they have them, so anything wrongly let through would raise the instance count or
// add a batch.
TEST_F(RenderSystemTest, OnlyActiveEnabledRenderersInFrontOfTheCameraAreDrawn) {
    MeshRenderer* shown = Add(_dome, _bubble, {0, 0, 0});
    MeshRenderer* hidden = Add(_dome, _bubble, {1, 0, 0});
    MeshRenderer* disabled = Add(_dome, _bubble, {2, 0, 0});
    Add(_dome, _bubble, {0, 12, -25});  // behind the camera
    Add(_dome, _bubble, {60, 0, 5});   // far off to the side
    Add(nullptr, _bubble, {0, 0, 1});  // no mesh
    Add(_dome, nullptr, {0, 0, 2});    // no material
    hidden->GetGameObject()->SetActive(false);
    disabled->SetEnabled(false);
    Frames(1);
    ASSERT_EQ(View().opaque.size(), 1u);
    EXPECT_EQ(View().opaque[0].instances.size(), 1u);

    // Swaps the roles: the hidden object returns and the shown one is destroyed. The remaining
    // instance must be the one at x = 1, which also shows that the disabled one at x = 2 stays
    // out.
    hidden->GetGameObject()->SetActive(true);
    engine::GameObject::Destroy(shown->GetGameObject());
    Frames(1);
    ASSERT_EQ(View().opaque.size(), 1u);
    EXPECT_EQ(View().opaque[0].instances[0].model[3], glm::vec4(1, 0, 0, 1));
}

// Materials are matched to sub-meshes by position in the list, so the merged figure yields two
// opaque batches. From the camera, the objects at z = 8, 4 and 1 are about 23.3, 20 and 17.7 away.
TEST_F(RenderSystemTest, MaterialsDrawTheirSubMeshesAndTransparentOnesComeLastFarthestFirst) {
    const engine::Mesh body = engine::MeshBuilder::Capsule();
    const engine::Mesh eye = engine::MeshBuilder::Sphere(0.1f);
    auto figure = std::make_shared<engine::Mesh>(engine::MeshBuilder::Merge({&body, &eye}, true));
    MeshRenderer* r = Add(figure, nullptr, {0, 1, 0});
    r->SetSharedMaterials({std::make_shared<Material>("Body"), std::make_shared<Material>("Eyes", ShaderType::Unlit)});
    auto glass = std::make_shared<Material>("Glass", ShaderType::Transparent);
    Add(_dome, glass, {0, 0, 1});
    Add(_dome, glass, {0, 0, 8});
    Add(_capsule, glass, {0, 0, 4});
    Frames(1);

    ASSERT_EQ(View().opaque.size(), 2u);
    EXPECT_EQ(View().opaque[0].subMesh, 0u);
    EXPECT_EQ(View().opaque[1].subMesh, 1u);
    EXPECT_EQ(View().opaque[1].shader, ShaderType::Unlit);
    ASSERT_EQ(View().transparent.size(), 2u);
    // Both domes share one batch led by the farthest of them, so the dome at z = 1 comes before
    // the capsule at z = 4. Farthest first holds among the instances of a batch, while grouping by
    // mesh takes precedence over depth between different meshes.
    EXPECT_EQ(View().transparent[0].mesh, _dome);
    EXPECT_EQ(View().transparent[0].instances[0].model[3].z, 8.0f);
    EXPECT_EQ(View().transparent[0].instances[1].model[3].z, 1.0f);
    EXPECT_EQ(View().transparent[1].mesh, _capsule);
}

TEST_F(RenderSystemTest, ShadowsLieOnTheGroundAndFadeWithHeight) {
    MeshRenderer* standing = Add(_capsule, _bubble, {0, 1, 0});
    MeshRenderer* jumping = Add(_capsule, _bubble, {2, 2.5f, 0});
    Add(_capsule, _bubble, {4, 1, 0});  // casts none
    standing->SetCastShadows(true);
    jumping->SetCastShadows(true);
    // The probe takes a point and returns the ground height there; an empty optional means there
    // is no ground. Here it is flat at 0 everywhere.
    _system->SetGroundProbe([](const glm::vec3&) -> std::optional<float> { return 0.0f; });
    Frames(1);
    ASSERT_EQ(View().shadows.size(), 2u);
    const auto& s0 = View().shadows[0];
    const auto& s1 = View().shadows[1];
    EXPECT_EQ(s0.position, glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(s0.strength, 1.0f);
    EXPECT_EQ(s1.position, glm::vec3(2, 0, 0));
    // The capsule's centre is at 2.5 and its feet 1 lower, at 1.5, so the strength is 1 - 1.5 / 3
    // = 0.5.
    EXPECT_NEAR(s1.strength, 0.5f, 1e-5f);  // 1.5 above the ground of a 3 unit fade
    EXPECT_LT(s1.radius, s0.radius);

    // No ground below: no shadow. Without a probe: under the feet.
    _system->SetGroundProbe([](const glm::vec3& from) -> std::optional<float> {
        if (from.x > 1.0f) return std::nullopt;
        return 0.0f;
    });
    Frames(1);
    EXPECT_EQ(View().shadows.size(), 1u);
    // An empty function removes the probe. The jumping figure gets its shadow back, now at the
    // height of its feet, 2.5 - 1 = 1.5.
    _system->SetGroundProbe({});
    Frames(1);
    ASSERT_EQ(View().shadows.size(), 2u);
    EXPECT_FLOAT_EQ(View().shadows[1].position.y, 1.5f);
    EXPECT_EQ(_system->Stats().Last().drawCalls, 1 + 1 + 1);  // sky, capsules, shadows
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderShowingTheirLayers) {
    Add(_dome, _bubble, {0, 0, 0});
    MeshRenderer* showcase = Add(_capsule, _bubble, {0, 0, 0});
    showcase->GetGameObject()->SetLayer(5);
    // The two masks are complements: this camera sees every layer but 5, the overlay nothing but
    // 5. Each object therefore appears in exactly one view.
    _camera->cullingMask = ~(1u << 5);
    auto* overlay = engine::GameObject::Create("showcase camera")->AddComponent<engine::Camera>();
    overlay->GetTransform()->SetPosition({0, 0, -3});
    overlay->depth = 1;
    overlay->cullingMask = 1u << 5;
    overlay->clear = engine::Camera::ClearType::DepthOnly;
    overlay->rect = {0.25f, 0.5f, 0.5f, 0.25f};
    _camera->depth = 2;  // drawn last despite being enabled first
    Frames(1);

    const auto& views = _system->LastFrame().views;
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].clear, engine::Camera::ClearType::DepthOnly);
    // The rect is given in fractions of the 640 x 640 target: 0.25 * 640 = 160 and 0.5 * 640 =
    // 320.
    EXPECT_EQ(views[0].viewport, glm::ivec4(160, 320, 320, 160));
    ASSERT_EQ(views[0].opaque.size(), 1u);
    EXPECT_EQ(views[0].opaque[0].mesh, _capsule);
    ASSERT_EQ(views[1].opaque.size(), 1u);
    EXPECT_EQ(views[1].opaque[0].mesh, _dome);
    // One sky (the depth-only view has none) and one batch in each view.
    EXPECT_EQ(_system->Stats().Last().drawCalls, 3);
}

TEST_F(RenderSystemTest, KeepsTheScreenAtTheBackendsSizeAndLightsFromTheSun) {
    Frames(1);
    EXPECT_EQ(engine::Screen::Size(), glm::ivec2(640, 640));
    EXPECT_FLOAT_EQ(_camera->Aspect(), 1.0f);
    // No light exists in the scene yet, so the frame must supply a direction of its own.
    EXPECT_LT(_system->LastFrame().light.direction.y, 0.0f);  // a default sun shines down

    // The new size reaches Screen and the viewport only when the next frame runs.
    _backend->SetDrawableSize({1280, 720});
    auto* sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
    // Turning 90 degrees about x points the light's forward axis, +z at rest, straight down.
    sun->GetTransform()->SetEulerAngles({90, 0, 0});
    sun->intensity = 0.8f;
    Frames(1);
    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_EQ(View().viewport, glm::ivec4(0, 0, 1280, 720));
    EXPECT_NEAR(_system->LastFrame().light.direction.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(_system->LastFrame().light.intensity, 0.8f);
}

TEST_F(RenderSystemTest, ParticlesBecomeSpritesSortedFarthestFirst) {
    auto* nearby = engine::GameObject::Create("nearby")->AddComponent<engine::ParticleSystem>();
    // Without a start speed the particles stay at their emitter, which makes the exact depth
    // comparisons below possible.
    nearby->startSpeed = 0.0f;
    nearby->bursts = {{0.0f, 3}};
    auto* distant = engine::GameObject::Create("distant")->AddComponent<engine::ParticleSystem>();
    distant->GetTransform()->SetPosition({0, 0, 10});
    distant->startSpeed = 0.0f;
    distant->bursts = {{0.0f, 2}};
    distant->startColor = {1, 0, 0, 1};
    Frames(1);
    ASSERT_EQ(View().sprites.size(), 5u);
    // The distant system was created second, so its sprites can only come first through sorting.
    EXPECT_EQ(View().sprites[0].position.z, 10.0f);
    EXPECT_EQ(View().sprites[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(View().sprites[4].position.z, 0.0f);
    // One call for the sky and one for all the sprites; 5 sprites of 2 triangles each plus the
    // sky's single triangle make 11.
    EXPECT_EQ(_system->Stats().Last(), (RenderStats{2, 1 + 10}));
}

TEST_F(RenderSystemTest, WithoutACameraNothingIsDrawn) {
    Add(_dome, _bubble, {0, 0, 0});
    _camera->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(_system->LastFrame().views.empty());
    // Without a view not even the sky is counted.
    EXPECT_EQ(_system->Stats().Last(), RenderStats{});
}

}  // namespace
