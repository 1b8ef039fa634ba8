/*
 * Checks which contacts the physics reports, in what order and with what data, and how colliders
 * are tied to bodies. Objects are set up, those of interest are recorded, and steps are run; the
 * recorded events read as receiver, kind and other object, so both views of one contact can be
 * told apart. Several tests also change a body, collider, parent or scale midway and check that
 * physics follows. Events pile up until they are cleared, so a test clears them before it looks at
 * a later phase alone.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using physics_test::PhysicsFixture;

class CollisionTest : public PhysicsFixture {};

TEST_F(CollisionTest, ALandingBeginsContinuesAndEndsAContactOnBothSides) {
    GameObject* floor = StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Crate("crate", {0, 1.0f, 0}, {1, 1, 1});
    auto* floorLog = Record(floor);
    auto* crateLog = Record(crate);
    Steps(60);
    EXPECT_EQ(Count("crate:hit:floor"), 1);
    EXPECT_EQ(Count("floor:hit:crate"), 1);
    // A hit is reported once, but a touch is repeated while the contact lasts, so 60 steps must
    // leave many of them.
    EXPECT_GT(Count("crate:touch:floor"), 10);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 0.5f, 0.02f) << "rests on the floor";

    const engine::Collision& landing = crateLog->collisions.front();
    EXPECT_EQ(landing.collider, floor->GetComponent<engine::Collider>());
    // The floor has a collider but no body, so the crate is told of the collider alone; the
    // floor's view below does name the crate's body.
    EXPECT_EQ(landing.rigidbody, nullptr);
    // The velocity is the other side's as seen by the receiver: the crate moves down, so from it
    // the floor comes up and y is positive.
    EXPECT_GT(landing.relativeVelocity.y, 1.0f) << "the floor rises toward the falling crate";
    ASSERT_FALSE(landing.contacts.empty());
    for (const auto& point : landing.contacts) {
        EXPECT_NEAR(point.normal.y, 1.0f, 1e-3f) << "from the floor toward the crate";
        EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
        EXPECT_EQ(point.thisCollider, crate->GetComponent<engine::Collider>());
    }
    const engine::Collision& seenByFloor = floorLog->collisions.front();
    EXPECT_EQ(seenByFloor.rigidbody, crate->GetComponent<Rigidbody>());
    // The normal points toward the receiver, so the same contact reads +1 for the crate and -1 for
    // the floor.
    EXPECT_NEAR(seenByFloor.contacts.front().normal.y, -1.0f, 1e-3f);

    events.clear();
    // Moving the crate out of reach ends the contact at the next step. Both sides are told, and
    // the last collision carries no contact points, as nothing touches any more.
    crate->GetTransform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(Count("crate:leave:floor"), 1);
    EXPECT_EQ(Count("floor:leave:crate"), 1);
    EXPECT_TRUE(crateLog->collisions.back().contacts.empty());
}

TEST_F(CollisionTest, SolidsMeetOnlyWhenOneSideIsDynamic) {
    StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    // With its centre at 0.25 the box is sunk 0.25 into the floor, so the absence of events is due
    // to the kinds of bodies and not to a gap.
    GameObject* parked = Crate("parked", {0, 0.25f, 0}, {1, 1, 1});
    parked->GetComponent<Rigidbody>()->SetKinematic(true);
    GameObject* other = Crate("other", {0, 0.25f, 3}, {1, 1, 1});
    other->GetComponent<Rigidbody>()->SetKinematic(true);
    Record(parked);
    Steps(5);
    EXPECT_TRUE(events.empty()) << "kinematic against static or kinematic: no contact";
    EXPECT_EQ(parked->GetTransform()->GetPosition(), glm::vec3(0, 0.25f, 0));

    // The bottom of this box is at 0.7 and the top of the parked one at 0.75, so they overlap from
    // the first step; making one of them dynamic is all that is needed for a hit.
    other->GetTransform()->SetPosition({0, 1.2f, 0});
    other->GetComponent<Rigidbody>()->SetKinematic(false);
    Steps(3);
    EXPECT_EQ(Count("parked:hit:other"), 1);
}

TEST_F(CollisionTest, ChildCollidersFormOneBodyAndReportThemselves) {
    StaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    // A dumbbell: two spheres on child objects of one body.
    GameObject* bell = GameObject::Create("bell");
    bell->GetTransform()->SetPosition({0, 2, 0});
    bell->AddComponent<Rigidbody>();
    GameObject* left = StaticSphere("left", {-1, 2, 0}, 0.5f);
    GameObject* right = StaticSphere("right", {1, 2, 0}, 0.5f);
    // The spheres start as static colliders without a body of their own and join the bell's body
    // by being parented under it. The check below asks for that before a step has run.
    left->GetTransform()->SetParent(bell->GetTransform());
    right->GetTransform()->SetParent(bell->GetTransform());
    Record(left);
    Record(right);
    EXPECT_EQ(left->GetComponent<engine::Collider>()->GetAttachedRigidbody(), bell->GetComponent<Rigidbody>());
    Steps(80);
    // Each sphere gets its own event under its own name, though a single body carries both.
    EXPECT_EQ(Count("left:hit:floor"), 1);
    EXPECT_EQ(Count("right:hit:floor"), 1);
    EXPECT_NEAR(left->GetTransform()->GetPosition().y, 0.5f, 0.03f);
    EXPECT_NEAR(right->GetTransform()->GetPosition().x - left->GetTransform()->GetPosition().x, 2.0f, 1e-3f)
        << "the children keep their places on the body";
}

TEST_F(CollisionTest, ABodyAddedLaterTakesOverTheStaticCollidersBelowIt) {
    GameObject* crate = StaticBox("crate", {0, 3, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(crate->GetTransform()->GetPosition().y, 3.0f);
    auto* body = crate->AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(crate->GetTransform()->GetPosition().y, 3.0f);
    // Removes the component and leaves the crate with its collider; the frame after it lets the
    // removal take effect before the height is noted.
    GameObject::Destroy(body);
    Frames(1);
    const float y = crate->GetTransform()->GetPosition().y;
    Steps(5);
    // Compared exactly, since a static collider must not move at all, whereas a body still falling
    // would.
    EXPECT_EQ(crate->GetTransform()->GetPosition().y, y) << "static again";
}

TEST_F(CollisionTest, AColliderLeftBehindByItsBodyStandsWhereCodeMovesIt) {
    // Colliders that joined as a body's, on the body's object or a child of it: once the body
    // goes they are static, and code moving them (or the object above) moves them in physics too.
    struct Case {
        const char* name;
        bool onChild;
        bool moveParent;
    };
    for (const Case& c : {Case{"own", false, false}, Case{"child", true, false}, Case{"child-of-moved", true, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create(std::string("crate-") + c.name);
        root->GetTransform()->SetPosition({0, 3, 0});
        auto* body = root->AddComponent<Rigidbody>();
        // Keeps the box at y = 3 while it has a body, so it is the move by code that brings it to
        // its new place.
        body->SetUseGravity(false);
        GameObject* holder = root;
        if (c.onChild) {
            holder = GameObject::Create("box", root->GetTransform());
            holder->GetTransform()->SetLocalPosition({0, 0, 0});
        }
        holder->AddComponent<engine::BoxCollider>();
        Steps(2);
        GameObject::Destroy(body);
        Frames(1);
        (c.moveParent ? root : holder)->GetTransform()->SetPosition({6, 0.5f, 0});
        // The root may be moved or the child itself. With the child at local zero, moving the root
        // to (6, 0.5, 0) puts the box in the same place, so the same rays serve all three cases.
        Steps(1);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({6, 5, 0}, {0, -1, 0}, 10, engine::LayerMask::ALL, hit));
        EXPECT_EQ(hit.collider->GetGameObject(), holder);
        // The box is centred at y = 0.5 and has an edge of 1, so a ray from above meets it at 1.0.
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
        EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10)) << "nothing left where it stood";
        GameObject::Destroy(root);
        Frames(1);
    }
}

TEST_F(CollisionTest, MeshCollidersCarryBodiesAndScaleWithTheirObject) {
    // A 10 x 10 quad as two triangles at y = 0.
    GameObject* ground = GameObject::Create("ground");
    auto* mesh = ground->AddComponent<engine::MeshCollider>();
    // The two triangles share the diagonal from corner 0 to corner 2, and their order of corners
    // makes both face up.
    ASSERT_TRUE(mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    // Refused because indices 1 and 2 point past the single vertex; the next mesh is refused
    // because two indices do not make a triangle. Each failure logs one error.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 2);
    EXPECT_EQ(mesh->GetBounds().Size(), glm::vec3(10, 0, 10)) << "the refused meshes left the first in place";

    GameObject* ball = Ball("ball", {3, 2, 3}, 0.5f, true);
    Steps(60);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 0.5f, 0.03f);

    // Scaled up, the quad reaches under a ball that was off its edge.
    GameObject* outer = Ball("outer", {8, 2, 0}, 0.5f, true);
    // Unscaled, the quad ends at x = 5 and the ball is at x = 8. Doubled, it reaches 10, and as no
    // step has run since the ball was made, the ball lands on the larger quad.
    ground->GetTransform()->SetLocalScale({2, 1, 2});
    Steps(60);
    EXPECT_NEAR(outer->GetTransform()->GetPosition().y, 0.5f, 0.03f);
}

}  // namespace

TEST_F(CollisionTest, AColliderTurnedTriggerUnderABodyEndsTheContactBeforeTheOverlapBegins) {
    GameObject* floor = StaticBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Crate("crate", {0, 0.5f, 0}, {1, 1, 1});
    Record(floor);
    Record(crate);
    Steps(10);
    ASSERT_EQ(Count("crate:hit:floor"), 1);
    events.clear();

    floor->GetComponent<engine::Collider>()->SetTrigger(true);
    Steps(1);
    // The whole list is compared, as the order is the point: both sides hear that the contact is
    // over before either hears of the overlap, so a listener never holds both for one pair.
    EXPECT_EQ(events, (std::vector<std::string>{"floor:leave:crate", "crate:leave:floor", "floor:enter:crate",
                                                "crate:enter:floor"}));
    events.clear();
    Steps(1);
    // One step later the crate has barely begun to sink into the floor, so the overlap goes on as
    // a stay, with no second enter.
    EXPECT_EQ(events, (std::vector<std::string>{"floor:stay:crate", "crate:stay:floor"}));
}
