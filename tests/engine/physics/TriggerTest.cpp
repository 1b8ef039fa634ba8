#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using physics_test::ContactRecorder;
using physics_test::PhysicsFixture;
using Events = std::vector<std::string>;

// Disables its own collider when something enters it, as a popped bubble does.
class PopOnEnter : public ContactRecorder {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        ContactRecorder::OnTriggerEnter(other);
        GetComponent<engine::Collider>()->SetEnabled(false);
    }
};

// Static triggers come in two kinds behind the scenes: spheres stand in the scene's trigger field,
// everything else in Bullet. Tests of the rules run with both.
enum class TriggerShape { Box, Sphere };
constexpr TriggerShape TRIGGER_SHAPES[] = {TriggerShape::Box, TriggerShape::Sphere};
const char* NameOf(TriggerShape shape) { return shape == TriggerShape::Box ? "box" : "sphere"; }

class TriggerTest : public PhysicsFixture {
protected:
    // A static trigger 1 across: a box of size 1 or a sphere of radius 0.5.
    GameObject* StaticTrigger(const std::string& name, const glm::vec3& position, TriggerShape shape) {
        return shape == TriggerShape::Box ? StaticBox(name, position, {1, 1, 1}, true)
                                          : StaticSphere(name, position, 0.5f, true);
    }

    // A ball of radius 0.25 in the middle of a static trigger.
    void BallInTrigger(TriggerShape shape = TriggerShape::Box) {
        trigger = StaticTrigger("Trigger", {0, 0, 0}, shape);
        ball = Ball("Ball", {0, 0, 0}, 0.25f);
        Record(trigger);
        Record(ball);
    }

    void Clear() {
        for (GameObject* object : {trigger, ball}) {
            if (object != nullptr) GameObject::Destroy(object);
        }
        trigger = ball = nullptr;
        Frames(1);
        events.clear();
    }

    GameObject* trigger = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(TriggerTest, CrossingSendsOneEnterStaysAndOneExitToBothSidesTriggerFirst) {
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        SCOPED_TRACE(NameOf(shape));
        // The ball comes first (the lower id), yet the trigger's side hears first.
        ball = Ball("Ball", {-2, 0, 0}, 0.25f);
        trigger = StaticTrigger("Trigger", {0, 0, 0}, shape);
        Record(trigger);
        Record(ball);
        ball->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
        // 0.1 per step: the ball overlaps the trigger from x = -0.7 to x = 0.7, fifteen steps.
        Steps(40);
        ASSERT_EQ(events.size(), 2u * 16u);
        EXPECT_EQ(Events(events.begin(), events.begin() + 4),
                  (Events{"Trigger:enter:Ball", "Ball:enter:Trigger", "Trigger:stay:Ball", "Ball:stay:Trigger"}));
        EXPECT_EQ(Events(events.end() - 2, events.end()), (Events{"Trigger:exit:Ball", "Ball:exit:Trigger"}));
        EXPECT_EQ(Count("Trigger:stay:Ball"), 14);
        EXPECT_EQ(Count("Ball:stay:Trigger"), 14);
        EXPECT_EQ(ball->GetComponent<Rigidbody>()->GetVelocity(), glm::vec3(5, 0, 0)) << "a trigger does not push";
        Clear();
    }
}

TEST_F(TriggerTest, AStaticSphereTriggerMovedOrRelayeredByCodeMeetsWhatIsWhereItStandsNow) {
    trigger = StaticSphere("Trigger", {0, 0, 0}, 0.5f, true);
    ball = Ball("Ball", {3, 0, 0}, 0.25f);
    Record(trigger);
    Steps(2);
    EXPECT_TRUE(events.empty());

    trigger->GetTransform()->SetPosition({3, 0.6f, 0});
    Steps(2);
    EXPECT_EQ(events, (Events{"Trigger:enter:Ball", "Trigger:stay:Ball"}));
    events.clear();

    // Grown smaller, it no longer reaches the ball 0.6 below.
    trigger->GetTransform()->SetLocalScale(glm::vec3(0.5f));
    Steps(1);
    EXPECT_EQ(events, (Events{"Trigger:exit:Ball"}));
    trigger->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    Steps(1);
    events.clear();

    trigger->SetLayer(8);
    ball->SetLayer(9);
    engine::Physics::IgnoreLayerCollision(8, 9);
    Steps(1);
    EXPECT_EQ(events, (Events{"Trigger:exit:Ball"}));
}

// A growing character's sensors change scale step after step: the trigger reaches as far as its
// new size at once, and pairs that go on touching hear neither an exit nor a second enter.
TEST_F(TriggerTest, AGrowingTriggerReachesFurtherAndKeepsItsOverlaps) {
    ball = Ball("Ball", {0, 0, 0}, 0.5f);
    ball->GetComponent<engine::Collider>()->SetTrigger(true);
    GameObject* near = StaticSphere("Near", {0.9f, 0, 0}, 0.5f);
    GameObject* far = StaticSphere("Far", {0, 0, 1.6f}, 0.5f);
    Record(ball);
    Record(near);
    Record(far);
    Steps(2);
    ASSERT_EQ(Count("Ball:enter:Near"), 1);
    ASSERT_EQ(Count("Ball:enter:Far"), 0);

    for (int step = 1; step <= 10; ++step) {
        ball->GetTransform()->SetLocalScale(glm::vec3(1.0f + 0.15f * static_cast<float>(step)));
        Steps(1);
    }
    EXPECT_EQ(Count("Ball:enter:Near"), 1);
    EXPECT_EQ(Count("Ball:exit:Near"), 0);
    EXPECT_EQ(Count("Ball:enter:Far"), 1) << "a radius of 1.25 reaches the far sphere, whose edge is 1.1 away";
    EXPECT_EQ(Count("Ball:exit:Far"), 0);

    ball->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    Steps(1);
    EXPECT_EQ(Count("Ball:exit:Far"), 1) << "and shrinks back";
    EXPECT_EQ(Count("Ball:exit:Near"), 0);
}

TEST_F(TriggerTest, DisablingAColliderEndsItsOverlapAtOnceAndSilencesIt) {
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        for (const bool disableTrigger : {false, true}) {
            SCOPED_TRACE(testing::Message() << NameOf(shape) << (disableTrigger ? ", the trigger" : ", the ball"));
            BallInTrigger(shape);
            Steps(2);
            ASSERT_EQ(Count("Trigger:enter:Ball"), 1);
            events.clear();

            auto* collider = (disableTrigger ? trigger : ball)->GetComponent<engine::Collider>();
            collider->SetEnabled(false);
            // The side that stays hears first.
            EXPECT_EQ(events, disableTrigger ? (Events{"Ball:exit:Trigger", "Trigger:exit:Ball"})
                                             : (Events{"Trigger:exit:Ball", "Ball:exit:Trigger"}));
            events.clear();
            Steps(3);
            EXPECT_TRUE(events.empty());

            collider->SetEnabled(true);
            Steps(1);
            EXPECT_EQ(events, (Events{"Trigger:enter:Ball", "Ball:enter:Trigger"}));
            Clear();
        }
    }
}

TEST_F(TriggerTest, CallbacksReachDisabledComponentsOfAnActiveObject) {
    // A landing sensor switches itself off while airborne and still hears its contacts.
    BallInTrigger();
    trigger->GetComponent<ContactRecorder>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(Count("Trigger:enter:Ball"), 1);
    EXPECT_EQ(Count("Trigger:stay:Ball"), 1);
}

TEST_F(TriggerTest, AColliderDisabledFromTheStartNeverTakesPart) {
    trigger = StaticBox("Trigger", {0, 0, 0}, {1, 1, 1}, true);
    trigger->GetComponent<engine::Collider>()->SetEnabled(false);
    ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Record(trigger);
    Record(ball);
    Steps(3);
    EXPECT_TRUE(events.empty());
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({-3, 0, 0}, {1, 0, 0}, 10, engine::LayerMask::ALL, hit, true)
                 && hit.collider == trigger->GetComponent<engine::Collider>());
}

TEST_F(TriggerTest, AColliderDisabledInsideItsOwnEnterLeavesTheOtherSideUntold) {
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        SCOPED_TRACE(NameOf(shape));
        trigger = StaticTrigger("Bubble", {0, 0, 0}, shape);
        trigger->AddComponent<PopOnEnter>()->log = &events;
        ball = Ball("Ball", {0, 0, 0}, 0.25f);
        Record(ball);
        Steps(3);
        EXPECT_EQ(events, (Events{"Bubble:enter:Ball", "Bubble:exit:Ball"}));
        Clear();
    }
}

// Whether an object listens at all is kept per object: it must follow the components it gets.
TEST_F(TriggerTest, AListenerAddedDuringAnOverlapHearsItsStaysAndExit) {
    trigger = StaticTrigger("Trigger", {0, 0, 0}, TriggerShape::Box);
    ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Steps(2);
    EXPECT_TRUE(events.empty());
    Record(trigger);
    Steps(1);
    EXPECT_EQ(events, Events{"Trigger:stay:Ball"});
    events.clear();
    ball->GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(events, Events{"Trigger:exit:Ball"});
    Clear();
}

// Counts the stays it is given; it says when it listens for them, as a relay whose callback
// comes and goes does.
class StayCounter : public engine::Component {
public:
    int stays = 0;
    void Listen(bool listens) { SetContactHook(HOOK_TRIGGER_STAY, listens); }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
};

TEST_F(TriggerTest, AComponentHearsStaysOnlyWhileItSaysItListens) {
    trigger = StaticTrigger("Trigger", {0, 0, 0}, TriggerShape::Box);
    ball = Ball("Ball", {0, 0, 0}, 0.25f);
    auto* counter = trigger->AddComponent<StayCounter>();
    Steps(2);
    EXPECT_GE(counter->stays, 1);
    const int heard = counter->stays;
    counter->Listen(false);
    Steps(3);
    EXPECT_EQ(counter->stays, heard);
    counter->Listen(true);
    Steps(2);
    EXPECT_EQ(counter->stays, heard + 2);
    Clear();
}

// A pop ends its pair in the middle of a step's events; the pairs after it still hear their own.
TEST_F(TriggerTest, PairsAfterOneEndedByACallbackHearTheirOwnEvents) {
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        SCOPED_TRACE(NameOf(shape));
        GameObject* bubble = StaticTrigger("Bubble", {-0.2f, 0, 0}, shape);
        bubble->AddComponent<PopOnEnter>()->log = &events;
        trigger = StaticTrigger("Trigger", {0.2f, 0, 0}, shape);
        GameObject* last = StaticTrigger("Last", {0, 0.2f, 0}, shape);
        ball = Ball("Ball", {0, 0, 0}, 0.25f);
        Record(trigger);
        Record(last);
        Record(ball);
        Steps(2);
        EXPECT_EQ(Count("Bubble:enter:Ball"), 1);
        EXPECT_EQ(Count("Ball:enter:Bubble"), 0);
        for (const char* name : {"Trigger", "Last"}) {
            EXPECT_EQ(Count(std::string(name) + ":enter:Ball"), 1) << name;
            EXPECT_EQ(Count(std::string(name) + ":stay:Ball"), 1) << name;
            EXPECT_EQ(Count("Ball:enter:" + std::string(name)), 1) << name;
            EXPECT_EQ(Count("Ball:stay:" + std::string(name)), 1) << name;
        }
        GameObject::Destroy(bubble);
        GameObject::Destroy(last);
        Clear();
    }
}

struct PairCase {
    const char* name;
    // How the second object, overlapping a static trigger, is made.
    enum { StaticTrigger, StaticSolid, TriggerOnBody, TriggerChildOfKinematicBody, KinematicSolid } other;
    bool reported;
};

TEST_F(TriggerTest, ATriggerMeetsAnyColliderOnlyWhenOneSideBelongsToABody) {
    const PairCase cases[] = {
        {"static trigger", PairCase::StaticTrigger, false},
        {"static solid", PairCase::StaticSolid, false},
        {"trigger on a body", PairCase::TriggerOnBody, true},
        {"trigger on a child of a kinematic body", PairCase::TriggerChildOfKinematicBody, true},
        {"kinematic solid", PairCase::KinematicSolid, true},
    };
    float x = 0;
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        for (const PairCase& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(shape) << ", " << c.name);
            events.clear();
            x += 10;
            GameObject* triggerObject = StaticTrigger("Trigger", {x, 0, 0}, shape);
            Record(triggerObject);
            GameObject* other = StaticSphere("Other", {x, 0, 0}, 0.25f, c.other != PairCase::StaticSolid &&
                                                                            c.other != PairCase::KinematicSolid);
            if (c.other == PairCase::TriggerOnBody) other->AddComponent<Rigidbody>()->SetUseGravity(false);
            if (c.other == PairCase::KinematicSolid) other->AddComponent<Rigidbody>()->SetKinematic(true);
            GameObject* holder = nullptr;
            if (c.other == PairCase::TriggerChildOfKinematicBody) {
                holder = GameObject::Create("Holder");
                holder->GetTransform()->SetPosition({x, 5, 0});
                holder->AddComponent<Rigidbody>()->SetKinematic(true);
                other->GetTransform()->SetParent(holder->GetTransform());
            }
            Steps(2);
            EXPECT_EQ(Count("Trigger:enter:Other"), c.reported ? 1 : 0);
            EXPECT_EQ(Count("Trigger:stay:Other"), c.reported ? 1 : 0);
            GameObject::Destroy(triggerObject);
            GameObject::Destroy(holder != nullptr ? holder : other);
            Frames(1);
        }
    }
}

TEST_F(TriggerTest, IgnoredLayerPairsSendNothingUntilTheyCollideAgain) {
    BallInTrigger();
    trigger->SetLayer(8);
    ball->SetLayer(9);
    engine::Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
    Steps(3);
    EXPECT_TRUE(events.empty());

    engine::Physics::IgnoreLayerCollision(9, 8, false);
    Steps(1);
    EXPECT_EQ(events, (Events{"Trigger:enter:Ball", "Ball:enter:Trigger"}));
    engine::Physics::IgnoreLayerCollision(8, 40);
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 1);
}

TEST_F(TriggerTest, DestroyedOrDeactivatedObjectsSendExitsToSurvivorsOnly) {
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        for (bool destroy : {true, false}) {
            SCOPED_TRACE(testing::Message() << NameOf(shape) << (destroy ? ", destroy" : ", deactivate"));
            events.clear();
            BallInTrigger(shape);
            Steps(2);
            events.clear();
            if (destroy) {
                GameObject::Destroy(ball);
            } else {
                ball->SetActive(false);
            }
            Steps(2);
            Frames(1);
            EXPECT_EQ(Count("Trigger:exit:Ball"), 1);
            for (const std::string& event : events) EXPECT_EQ(event.rfind("Ball:", 0), std::string::npos) << event;
            GameObject::Destroy(trigger);
            if (!destroy) GameObject::Destroy(ball);
            Frames(1);
        }
    }
}

TEST_F(TriggerTest, BubbleTriggersNeverPairWithEachOtherOrThePlatform) {
    // A grid of touching static triggers on a platform (boxes in Bullet and spheres in the
    // trigger field side by side): no pair reaches the exact test.
    StaticBox("platform", {0, -0.5f, 0}, {20, 1, 20});
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            const glm::vec3 position{i * 0.5f - 2.5f, 0.25f, j * 0.5f - 2.5f};
            if (j % 2 == 0) {
                StaticBox("bubble", position, {0.5f, 0.5f, 0.5f}, true);
            } else {
                StaticSphere("bubble", position, 0.25f, true);
            }
        }
    }
    Steps(2);
    EXPECT_EQ(Physics().CandidatePairCount(), 0u);
    EXPECT_EQ(Physics().ColliderCount(), 101u);

    // A character with a foot trigger: it meets the platform and the bubbles under it.
    GameObject* character = GameObject::Create("character");
    character->GetTransform()->SetPosition({0.1f, 0.0f, 0.1f});
    auto* capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    character->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    GameObject* foot = StaticSphere("foot", {0.1f, 0.1f, 0.1f}, 0.3f, true);
    foot->GetTransform()->SetParent(character->GetTransform());
    Record(foot);
    Steps(2);
    EXPECT_GT(Physics().CandidatePairCount(), 0u);
    EXPECT_LE(Physics().CandidatePairCount(), 2u * 9u + 2u);
    EXPECT_GE(Count("foot:enter:bubble"), 1);
    EXPECT_EQ(Count("foot:enter:character"), 0) << "a body never meets itself";
}

}  // namespace

// A trigger on a child of a body (a character's sensors) goes wherever the body and its own local
// placement put it: each way of bringing it onto a static trigger 3 away (of either kind) sends
// one enter, and the way back one exit.
TEST_F(TriggerTest, ATriggerOnAChildOfABodyFollowsTheBodyAndItsOwnPlacement) {
    struct Case {
        const char* name;
        void (*bring)(GameObject& body, engine::Transform& sensor);
        void (*back)(GameObject& body, engine::Transform& sensor);
    };
    const Case cases[] = {
        {"body placed by code", [](GameObject& body, engine::Transform&) { body.GetTransform()->SetPosition({3, 0, 0}); },
         [](GameObject& body, engine::Transform&) { body.GetTransform()->SetPosition({0, 0, 0}); }},
        {"body pushed", [](GameObject& body, engine::Transform&) { body.GetComponent<Rigidbody>()->SetVelocity({150, 0, 0}); },
         [](GameObject& body, engine::Transform&) { body.GetComponent<Rigidbody>()->SetVelocity({-150, 0, 0}); }},
        {"body turned", [](GameObject& body, engine::Transform& sensor) {
             sensor.SetLocalPosition({0, 0, 3});
             body.GetTransform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         },
         [](GameObject& body, engine::Transform&) { body.GetTransform()->SetRotation(glm::quat(1, 0, 0, 0)); }},
        {"sensor moved", [](GameObject&, engine::Transform& sensor) { sensor.SetLocalPosition({3, 0, 0}); },
         [](GameObject&, engine::Transform& sensor) { sensor.SetLocalPosition({0, 0, 0}); }},
        {"sensor grown", [](GameObject&, engine::Transform& sensor) { sensor.SetLocalScale(glm::vec3(12.0f)); },
         [](GameObject&, engine::Transform& sensor) { sensor.SetLocalScale(glm::vec3(1.0f)); }},
        {"body grown", [](GameObject& body, engine::Transform&) { body.GetTransform()->SetLocalScale(glm::vec3(12.0f)); },
         [](GameObject& body, engine::Transform&) { body.GetTransform()->SetLocalScale(glm::vec3(1.0f)); }},
    };
    for (const TriggerShape shape : TRIGGER_SHAPES) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(shape) << ", " << c.name);
            GameObject* box = StaticTrigger("Box", {3, 0, 0}, shape);
            GameObject* body = Ball("Body", {0, 0, 0}, 0.1f);
            body->GetComponent<Rigidbody>()->SetFreezeRotation(true);
            GameObject* sensor = GameObject::Create("Sensor", body->GetTransform());
            auto* sphere = sensor->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.25f);
            sphere->SetTrigger(true);
            Record(sensor);
            // One step to move, one more with the body at rest there.
            const auto moveAndSettle = [&](const auto& move) {
                move(*body, *sensor->GetTransform());
                Steps(1);
                body->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
                Steps(1);
            };
            Steps(2);
            ASSERT_EQ(Count("Sensor:enter:Box"), 0);

            moveAndSettle(c.bring);
            EXPECT_EQ(Count("Sensor:enter:Box"), 1);
            EXPECT_EQ(Count("Sensor:exit:Box"), 0);

            moveAndSettle(c.back);
            EXPECT_EQ(Count("Sensor:exit:Box"), 1);

            GameObject::Destroy(body);
            GameObject::Destroy(box);
            Frames(1);
            events.clear();
        }
    }
}

// A body's trigger on a layer that meets only the field's spheres (a character's bubble relay)
// meets them as any trigger does, is hit by rays that look at triggers, and meets whatever joins
// Bullet on a layer it meets from the next step on.
TEST_F(TriggerTest, ARelayThatMeetsOnlyTheFieldMeetsWhatJoinsItsLayersAndRaysStillHitIt) {
    constexpr int RELAY = 13;
    constexpr int BUBBLES = 10;
    for (int layer = 0; layer < engine::LayerMask::LAYER_COUNT; ++layer) {
        engine::Physics::IgnoreLayerCollision(RELAY, layer, layer != BUBBLES);
    }
    GameObject* body = Ball("Body", {0, 0, 0}, 0.1f);
    GameObject* relay = GameObject::Create("Relay", body->GetTransform());
    relay->SetLayer(RELAY);
    auto* sphere = relay->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetTrigger(true);
    Record(relay);
    GameObject* bubble = StaticSphere("Bubble", {0.8f, 0, 0}, 0.5f, true);
    bubble->SetLayer(BUBBLES);
    Steps(2);
    EXPECT_EQ(Count("Relay:enter:Bubble"), 1);

    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, engine::LayerMask::Of(RELAY), hit, true));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10, engine::LayerMask::Of(RELAY), hit, false));

    for (const TriggerShape shape : TRIGGER_SHAPES) {
        SCOPED_TRACE(NameOf(shape));
        GameObject* box = StaticTrigger("Joined", {0, 0, 0.8f}, shape);
        box->SetLayer(BUBBLES);
        Steps(2);
        EXPECT_EQ(Count("Relay:enter:Joined"), 1);
        GameObject::Destroy(box);
        Frames(1);
        events.clear();
    }
    // A box on the bubbles' layer is in Bullet: a layer it no longer meets ends the pair there.
    GameObject* box = StaticTrigger("Joined", {0, 0, 0.8f}, TriggerShape::Box);
    box->SetLayer(BUBBLES);
    Steps(2);
    engine::Physics::IgnoreLayerCollision(RELAY, BUBBLES, true);
    Steps(1);
    EXPECT_EQ(Count("Relay:exit:Joined"), 1);
    EXPECT_EQ(Count("Relay:exit:Bubble"), 1);
}
