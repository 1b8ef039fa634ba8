// Physics under the match's load: 30 capsule characters, each with two child triggers, walk
// circles over 1,000 bubble triggers laid on a platform of three boxes and a mesh ramp. One fixed
// step through PhysicsSystem (transform sync, forces, the Bullet step, write-back, manifold scan
// and trigger dispatch) runs next to the floor: the same scene built directly in Bullet, with the
// same filtering, driven the same way and stepped with stepSimulation alone, in the same loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int CHARACTERS = 30;
// 40 columns of 25 rows make the 1,000 bubbles.
constexpr int BUBBLE_COLUMNS = 40;
constexpr int BUBBLE_ROWS = 25;
constexpr float STEP = 0.02f;
constexpr float SPEED = 4.0f;
constexpr int FIDGO_LAYER = 8;
constexpr int CHARACTER_LAYER = 9;

struct BoxPart {
    glm::vec3 center;
    glm::vec3 size;
};
// All three tops are at y = 0 and the boxes meet at x = 10 and x = -10, giving a floor from -18 to
// 18 in x and from -7 to 7 in z.
const BoxPart PLATFORM[] = {{{0, -0.5f, 0}, {20, 1, 14}}, {{14, -0.5f, 0}, {8, 1, 14}}, {{-14, -0.5f, 0}, {8, 1, 14}}};
// A ramp beyond the platform's far edge.
const std::vector<glm::vec3> RAMP_VERTICES = {{-10, 0, 7}, {10, 0, 7}, {10, 2, 15}, {-10, 2, 15}};
// The winding makes both triangles' normals point upward, towards the side a character would walk
// on.
const std::vector<std::uint32_t> RAMP_INDICES = {0, 2, 1, 0, 3, 2};

// The grid spans -9.75 to 9.75 in x and -6 to 6 in z, all of it on the middle box.
glm::vec3 BubbleAt(int column, int row) { return {-9.75f + column * 0.5f, 0.1f, -6.0f + row * 0.5f}; }
glm::vec3 CircleCentre(int i) { return {-7.5f + (i % 6) * 3.0f, 0.0f, -4.0f + (i / 6) * 2.0f}; }
glm::vec3 StartOf(int i) { return CircleCentre(i) + glm::vec3(1.2f, 0, 0); }
// The walking direction of character i at step k: round its circle, each at its own pace.
glm::vec3 Heading(int i, int k) {
    // Radians. Character 0 turns 0.02 per step, a full circle in about 314 steps; character 29
    // turns 0.049, a circle in about 128. The added i spreads the starting directions.
    const float angle = 0.02f * k * (1.0f + 0.05f * i) + i;
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

// The velocity change that brings the horizontal velocity to the target, as the player's drive.
glm::vec3 Drive(const glm::vec3& velocity, const glm::vec3& heading) {
    const glm::vec3 target = heading * SPEED;
    // Each axis changes by at most 1 per step: from rest towards +x the speed goes 1, 2, 3, 4 in
    // four steps. The zero y leaves falling to gravity.
    return {std::clamp(target.x - velocity.x, -1.0f, 1.0f), 0.0f, std::clamp(target.z - velocity.z, -1.0f, 1.0f)};
}

struct EngineScene {
    engine::Engine engine;
    std::unique_ptr<engine::PhysicsSystem> physics;
    // Borrowed pointers to components that live in the engine's world. Loading another world ends
    // their use, so Step must not follow it.
    std::vector<engine::Rigidbody*> characters;

    EngineScene() {
        engine::Log::SetConsole(false);
        engine.RegisterWorld("bench", [] {});
        engine.LoadWorldNow("bench");
        physics = std::make_unique<engine::PhysicsSystem>();
        engine.AddSystem(physics.get());
        // Bubbles pair neither with each other nor with layer 0, where the platform parts stay.
        // Without the second rule each bubble would overlap the floor it lies on and add pairs on
        // every step. BareScene repeats this through its masks.
        engine::Physics::IgnoreLayerCollision(FIDGO_LAYER, FIDGO_LAYER);
        engine::Physics::IgnoreLayerCollision(FIDGO_LAYER, 0);
        // As a world builder does: every collider joins once, fully set up.
        engine.BeginConstruction();
        for (const BoxPart& part : PLATFORM) {
            engine::GameObject* object = engine::GameObject::Create("Part");
            object->GetTransform()->SetPosition(part.center);
            object->AddComponent<engine::BoxCollider>()->SetSize(part.size);
        }
        engine::GameObject::Create("Ramp")->AddComponent<engine::MeshCollider>()->SetMesh(RAMP_VERTICES, RAMP_INDICES);
        engine::GameObject* bubbles = engine::GameObject::Create("Bubbles");
        for (int c = 0; c < BUBBLE_COLUMNS; ++c) {
            for (int r = 0; r < BUBBLE_ROWS; ++r) {
                engine::GameObject* bubble = engine::GameObject::Create("Bubble", bubbles->GetTransform());
                bubble->SetLayer(FIDGO_LAYER);
                bubble->GetTransform()->SetPosition(BubbleAt(c, r));
                // A checkerboard of shapes: 500 boxes and 500 spheres. BareScene must use the same
                // parity to stay the same scene.
                if ((c + r) % 2 == 0) {
                    auto* box = bubble->AddComponent<engine::BoxCollider>();
                    box->SetSize({0.4f, 0.2f, 0.4f});
                    box->SetTrigger(true);
                } else {
                    auto* sphere = bubble->AddComponent<engine::SphereCollider>();
                    sphere->SetRadius(0.2f);
                    sphere->SetTrigger(true);
                }
            }
        }
        for (int i = 0; i < CHARACTERS; ++i) {
            engine::GameObject* character = engine::GameObject::Create("Character");
            character->SetLayer(CHARACTER_LAYER);
            character->GetTransform()->SetPosition(StartOf(i));
            auto* capsule = character->AddComponent<engine::CapsuleCollider>();
            // Half of the height 1.6 is 0.8, so the capsule's lowest point is at the object's
            // origin and the character stands on its position.
            capsule->SetCenter({0, 0.8f, 0});
            capsule->SetRadius(0.35f);
            capsule->SetHeight(1.6f);
            auto* body = character->AddComponent<engine::Rigidbody>();
            // Contacts cannot tip the capsule over; Step sets its facing directly.
            body->SetFreezeRotation(true);
            engine::GameObject* feet = engine::GameObject::Create("GroundChecker", character->GetTransform());
            feet->SetLayer(CHARACTER_LAYER);
            auto* sensor = feet->AddComponent<engine::SphereCollider>();
            // The sphere reaches from -0.15 to 0.35 around the feet, so it dips into the floor
            // while the character stands.
            sensor->SetCenter({0, 0.1f, 0});
            sensor->SetRadius(0.25f);
            sensor->SetTrigger(true);
            engine::GameObject* relay = engine::GameObject::Create("TriggerRelay", character->GetTransform());
            relay->SetLayer(CHARACTER_LAYER);
            auto* volume = relay->AddComponent<engine::BoxCollider>();
            volume->SetCenter({0, 0.2f, 0});
            volume->SetSize({0.8f, 0.4f, 0.8f});
            volume->SetTrigger(true);
            characters.push_back(body);
        }
        engine.EndConstruction();
    }

    // Drives every character and then runs one fixed step. BareScene::Step applies the same
    // Heading and Drive, so the two scenes compare only when given the same sequence of k.
    void Step(int k) {
        for (int i = 0; i < CHARACTERS; ++i) {
            engine::Rigidbody& body = *characters[i];
            const glm::vec3 heading = Heading(i, k);
            body.AddForce(Drive(body.GetVelocity(), heading), engine::ForceMode::VelocityChange);
            body.SetAngularVelocity(glm::vec3(0.0f));
            body.SetRotation(engine::LookRotation(heading));
        }
        physics->FixedStep(STEP);
    }
};

// The floor: the same scene in Bullet directly.
struct BareScene {
    // One bit each, so they can be joined into masks. Bullet keeps a pair only if each object's
    // mask contains the other's group, so a rule must hold on both sides.
    enum Group { PLATFORM_GROUP = 1, BUBBLE_GROUP = 2, CHARACTER_GROUP = 4, SENSOR_GROUP = 8 };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // The broadphase is limited to 32768 handles; the scene needs 1,094: 4 platform parts, 1,000
    // bubbles, 30 bodies and 60 sensors.
    bt32BitAxisSweep3 broadphase{btVector3(-10000, -10000, -10000), btVector3(10000, 10000, 10000), 32768};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet owns neither shapes nor objects, so these two lists do. Raw pointers handed out
    // elsewhere stay valid because the lists hold pointers and are only added to.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btTriangleIndexVertexArray> rampData;
    // The ramp's vertex array refers to these two buffers instead of copying them, so they must
    // not change size once it is built.
    std::vector<int> rampIndices{RAMP_INDICES.begin(), RAMP_INDICES.end()};
    std::vector<float> rampVertices;
    std::vector<btRigidBody*> characters;
    // Per character: its two sensors and their offsets.
    std::vector<std::pair<btCollisionObject*, btVector3>> sensors;

    template <class Shape, class... Args>
    Shape* MakeShape(Args&&... args) {
        auto shape = std::make_unique<Shape>(std::forward<Args>(args)...);
        Shape* raw = shape.get();
        shapes.push_back(std::move(shape));
        return raw;
    }
    btCollisionObject* AddStatic(btCollisionShape* shape, const btVector3& at, int group, int mask, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        // The pose is set before the object joins the world, because its bounding box is computed
        // on joining and is not refreshed while it sleeps.
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        world.addCollisionObject(object.get(), group, mask);
        // Sleeping objects are skipped when bounding boxes are updated, which with
        // setForceUpdateAllAabbs(false) spares the step over a thousand objects that never move.
        object->forceActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        const int platformMask = CHARACTER_GROUP | SENSOR_GROUP;
        for (const BoxPart& part : PLATFORM) {
            // Bullet boxes take half extents, hence the factor of 0.5.
            AddStatic(MakeShape<btBoxShape>(btVector3(part.size.x, part.size.y, part.size.z) * 0.5f),
                      btVector3(part.center.x, part.center.y, part.center.z), PLATFORM_GROUP, platformMask, false);
        }
        for (const glm::vec3& v : RAMP_VERTICES) rampVertices.insert(rampVertices.end(), {v.x, v.y, v.z});
        rampData = std::make_unique<btTriangleIndexVertexArray>(2, rampIndices.data(), 3 * sizeof(int), 4,
                                                                rampVertices.data(), 3 * sizeof(float));
        AddStatic(MakeShape<btBvhTriangleMeshShape>(rampData.get(), true), btVector3(0, 0, 0), PLATFORM_GROUP,
                  platformMask, false);
        // One box and one sphere serve all the bubbles. The half extents match the engine scene's
        // size of 0.4 x 0.2 x 0.4.
        btCollisionShape* bubbleBox = MakeShape<btBoxShape>(btVector3(0.2f, 0.1f, 0.2f));
        btCollisionShape* bubbleSphere = MakeShape<btSphereShape>(0.2f);
        for (int c = 0; c < BUBBLE_COLUMNS; ++c) {
            for (int r = 0; r < BUBBLE_ROWS; ++r) {
                const glm::vec3 at = BubbleAt(c, r);
                AddStatic((c + r) % 2 == 0 ? bubbleBox : bubbleSphere, btVector3(at.x, at.y, at.z), BUBBLE_GROUP,
                          CHARACTER_GROUP | SENSOR_GROUP, true);
            }
        }
        btCollisionShape* sensorSphere = MakeShape<btSphereShape>(0.25f);
        btCollisionShape* relayBox = MakeShape<btBoxShape>(btVector3(0.4f, 0.2f, 0.4f));
        for (int i = 0; i < CHARACTERS; ++i) {
            // The compound lifts the capsule by 0.8 so that the body's origin stays at the feet,
            // as in the engine scene. With a single child it needs no tree of its own, hence
            // false.
            auto* compound = MakeShape<btCompoundShape>(false);
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)),
                                    MakeShape<btCapsuleShape>(0.35f, 0.9f));
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound, btVector3(0.1f, 0.1f, 0.1f));
            const glm::vec3 start = StartOf(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(start.x, start.y, start.z));
            auto body = std::make_unique<btRigidBody>(info);
            // A zero factor blocks turning by contacts, the counterpart of SetFreezeRotation.
            body->setAngularFactor(btVector3(0, 0, 0));
            world.addRigidBody(body.get(), CHARACTER_GROUP, PLATFORM_GROUP | BUBBLE_GROUP | CHARACTER_GROUP | SENSOR_GROUP);
            body->forceActivationState(DISABLE_DEACTIVATION);
            characters.push_back(body.get());
            objects.push_back(std::move(body));
            for (auto [shape, offset] : {std::pair{sensorSphere, btVector3(0, 0.1f, 0)}, std::pair{relayBox, btVector3(0, 0.2f, 0)}}) {
                auto sensor = std::make_unique<btCollisionObject>();
                sensor->setCollisionShape(shape);
                sensor->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
                world.addCollisionObject(sensor.get(), SENSOR_GROUP, PLATFORM_GROUP | BUBBLE_GROUP | CHARACTER_GROUP | SENSOR_GROUP);
                // A sensor always overlaps its own character, so without this each would add a
                // useless pair on every step.
                sensor->setIgnoreCollisionCheck(body.get(), true);
                sensor->forceActivationState(DISABLE_DEACTIVATION);
                // Two entries are added per character, the sphere and then the box, and Step
                // depends on this: character 3 has entries 6 and 7.
                sensors.emplace_back(sensor.get(), offset);
                objects.push_back(std::move(sensor));
            }
        }
    }
    ~BareScene() {
        // The objects are destroyed before the world, which is declared earlier, so the world must
        // let go of them first.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) world.removeCollisionObject(it->get());
    }

    void Step(int k) {
        for (int i = 0; i < CHARACTERS; ++i) {
            btRigidBody& body = *characters[i];
            const glm::vec3 heading = Heading(i, k);
            const btVector3 v = body.getLinearVelocity();
            const glm::vec3 change = Drive({v.x(), v.y(), v.z()}, heading);
            body.setLinearVelocity(v + btVector3(change.x, change.y, change.z));
            body.setAngularVelocity(btVector3(0, 0, 0));
            const glm::quat facing = engine::LookRotation(heading);
            btTransform pose = body.getWorldTransform();
            // Both constructors' w comes last here, while glm's own quaternion constructor takes
            // it first.
            pose.setRotation(btQuaternion(facing.x, facing.y, facing.z, facing.w));
            body.setWorldTransform(pose);
            for (int s = 0; s < 2; ++s) {
                auto& [sensor, offset] = sensors[2 * i + s];
                // Bullet has no parent objects, so the sensors are moved by hand, to the body's
                // place before the step. The offsets are vertical and the body turns about the
                // vertical axis, so they need no rotating.
                sensor->setWorldTransform(btTransform(pose.getRotation(), pose.getOrigin() + offset));
            }
        }
        // With the fixed step equal to the elapsed time and one substep allowed, each call makes
        // one step, as FixedStep does.
        world.stepSimulation(STEP, 1, STEP);
    }
};

void BM_StepAgainstBareBullet(benchmark::State& state) {
    EngineScene scene;
    BareScene bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration systemTime{}, floorTime{};
    int k = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Both scenes get the same k in the same iteration, so they walk alike and are timed under
        // the same conditions.
        scene.Step(k);
        const auto t1 = Clock::now();
        bare.Step(k);
        const auto t2 = Clock::now();
        systemTime += t1 - t0;
        floorTime += t2 - t1;
        ++k;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double systemUs = std::chrono::duration<double, std::micro>(systemTime).count() / iterations;
    const double floorUs = std::chrono::duration<double, std::micro>(floorTime).count() / iterations;
    state.counters["system_us"] = systemUs;
    state.counters["floor_us"] = floorUs;
    state.counters["ratio"] = systemUs / floorUs;
    // The pair counts are those after the last step. Candidate pairs and floor pairs lying close
    // together show that the two scenes filter alike.
    state.counters["candidate_pairs"] = static_cast<double>(scene.physics->CandidatePairCount());
    state.counters["touching_pairs"] = static_cast<double>(scene.physics->ContactPairCount());
    state.counters["floor_pairs"] = bare.broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}
BENCHMARK(BM_StepAgainstBareBullet)->Unit(benchmark::kMicrosecond);

void BM_SystemStep(benchmark::State& state) {
    EngineScene scene;
    int k = 0;
    for (auto _ : state) scene.Step(k++);
}
BENCHMARK(BM_SystemStep)->Unit(benchmark::kMicrosecond);

void BM_BareStep(benchmark::State& state) {
    BareScene bare;
    int k = 0;
    for (auto _ : state) bare.Step(k++);
}
BENCHMARK(BM_BareStep)->Unit(benchmark::kMicrosecond);

// Building and tearing down the arena's bubbles, as every level load does.
void BM_BubbleFieldBuildAndUnload(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration unloadTime{};
    for (auto _ : state) {
        // The scene is made and destroyed inside the iteration, so the benchmark's own time covers
        // building, unloading and the final teardown; unload_ms holds the unloading alone.
        EngineScene scene;
        benchmark::DoNotOptimize(scene.physics->ColliderCount());
        const auto t0 = Clock::now();
        // The world's builder is empty, so loading it again does little besides removing the old
        // objects.
        scene.engine.LoadWorldNow("bench");
        unloadTime += Clock::now() - t0;
    }
    state.counters["unload_ms"] = std::chrono::duration<double, std::milli>(unloadTime).count() / state.iterations();
}
BENCHMARK(BM_BubbleFieldBuildAndUnload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
