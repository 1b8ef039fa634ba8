/*
 * Runs one busy physics scene twice in the same process and demands the same callbacks in the same
 * order and the same final poses to the last bit. Between the runs the world is replaced, a new
 * physics system is installed and the heap is disturbed, so a result that depends on leftover
 * state or on object addresses can show up as a difference.
 */
#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using physics_test::PhysicsFixture;

// What two runs are compared by: seven words of pose per body, in order of creation, and the
// callback log.
struct Outcome {
    std::vector<std::uint32_t> bits;
    std::vector<std::string> events;
};

class DeterminismTest : public PhysicsFixture {
protected:
    // Crates and capsules tumble onto a floor scattered with triggers, pushed by forces each step.
    Outcome Simulate() {
        // The log belongs to the fixture and would otherwise carry the first run's entries into
        // the second.
        events.clear();
        StaticBox("floor", {0, -0.5f, 0}, {12, 1, 12});
        for (int i = 0; i < 6; ++i) Record(StaticBox("pad" + std::to_string(i), {i - 2.5f, 0.1f, 0}, {0.8f, 0.2f, 0.8f}, true));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 14; ++i) {
            const glm::vec3 at(0.37f * (i % 5) - 0.8f, 0.6f + 0.9f * i, 0.23f * (i % 3));
            GameObject* object;
            if (i % 2 == 0) {
                object = Crate("body" + std::to_string(i), at, {0.6f, 0.6f, 0.6f});
            } else {
                object = GameObject::Create("body" + std::to_string(i));
                object->GetTransform()->SetPosition(at);
                object->AddComponent<engine::CapsuleCollider>()->SetRadius(0.3f);
                object->AddComponent<Rigidbody>()->SetMass(1.0f + i);
            }
            Record(object);
            bodies.push_back(object->GetComponent<Rigidbody>());
        }
        Outcome run;
        for (int step = 0; step < 150; ++step) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                bodies[i]->AddForce({std::sin(0.1f * step + i), 0, std::cos(0.07f * step * i)}, engine::ForceMode::Acceleration);
            }
            Steps(1);
        }
        for (Rigidbody* body : bodies) {
            const glm::vec3 p = body->GetPosition();
            const glm::quat q = body->GetRotation();
            for (float value : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
                std::uint32_t bits;
                // Bit patterns are stricter than comparing floats, where 0.0 equals -0.0, and
                // unlike floats they let a NaN match itself.
                std::memcpy(&bits, &value, sizeof bits);
                run.bits.push_back(bits);
            }
        }
        run.events = events;
        return run;
    }
};

TEST_F(DeterminismTest, TheSameInputsGiveBitIdenticalRuns) {
    const Outcome first = Simulate();
    Engine().LoadWorldNow("test");
    ReinstallPhysics();
    // Different addresses the second time round.
    std::vector<std::unique_ptr<char[]>> clutter;
    // Blocks of 16 to 715 bytes, of which every third is then freed, leave holes for the second
    // run's allocations to fall into.
    for (int i = 0; i < 500; ++i) clutter.emplace_back(new char[16 + (i * 37) % 700]);
    for (int i = 0; i < 500; i += 3) clutter[i].reset();
    const Outcome second = Simulate();

    // Guards against a scene in which hardly anything touches, where two empty logs would match.
    EXPECT_GT(first.events.size(), 100u);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.bits, second.bits);
}

}  // namespace
