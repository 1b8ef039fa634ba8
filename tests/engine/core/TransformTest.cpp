/*
 * Checks how transforms turn, nest and report change: the rotation conventions, world placement
 * through parents, versions, sibling order, active state and the list of watched transforms. The
 * tests with a table of changes apply its rows in order to the same objects, so a row's expected
 * values include what earlier rows did, and moving a row means working them out again. Positions
 * are compared in world space unless the local getter is named.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// Compares each axis with an absolute tolerance. Euler angles get no wrapping here: 340 and -20
// would count as different, so callers must expect the exact form returned.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, FollowsTheGamesFrameConventions) {
    // A positive turn about y takes +z toward +x; a positive pitch looks down.
    ExpectNear(engine::EulerToQuat({0, 90, 0}) * engine::kForward, {1, 0, 0});
    ExpectNear(engine::EulerToQuat({20, 0, 0}) * engine::kForward,
               {0, -std::sin(glm::radians(20.0f)), std::cos(glm::radians(20.0f))});
    // z is applied first, then x, then y.
    const glm::quat q = engine::EulerToQuat({30, 45, 60});
    // The rightmost factor acts on a vector first. Rotating a vector is compared, not the
    // quaternions' own components, because q and -q are the same rotation; the unequal 1, 2, 3
    // make a swapped axis show.
    const glm::quat manual = engine::AngleAxis(45, {0, 1, 0}) * engine::AngleAxis(30, {1, 0, 0}) *
                             engine::AngleAxis(60, {0, 0, 1});
    ExpectNear(q * glm::vec3(1, 2, 3), manual * glm::vec3(1, 2, 3));
    ExpectNear(engine::QuatToEuler(q), {30, 45, 60}, 1e-3f);
    // A negative pitch comes back as its positive equivalent: -20 + 360 = 340.
    ExpectNear(engine::QuatToEuler(engine::EulerToQuat({-20, 0, 0})), {340, 0, 0}, 1e-3f);
    // Looking along d makes +z point along d.
    ExpectNear(engine::LookRotation({-1, 0, 0}) * engine::kForward, {-1, 0, 0});
    ExpectNear(engine::LookRotation({0, 0, 1}) * engine::kUp, {0, 1, 0});
}

TEST_F(TransformTest, ParentsComposeAndReparentingKeepsTheWorldPlacement) {
    auto* parent = engine::GameObject::Create("parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale(glm::vec3(2));
    auto* child = engine::GameObject::Create("child", parent)->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), the 90 degree turn makes it (2,
    // 0, 0), and the parent's x of 10 gives 12.
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});

    child->SetParent(nullptr, true);
    ExpectNear(child->GetPosition(), {12, 0, 0});
    // With no parent, local and world scale are the same, so the parent's factor 2 has moved into
    // the child.
    ExpectNear(child->GetLocalScale(), glm::vec3(2));

    child->SetParent(parent, false);  // keeps the local placement instead
    ExpectNear(child->GetLocalPosition(), {12, 0, 0});
    // The local (12, 0, 0) doubles to (24, 0, 0), the turn takes +x to -z, giving (0, 0, -24), and
    // the parent's position adds 10 to x.
    ExpectNear(child->GetPosition(), {10, 0, -24});
}

// A change marks nothing below it: what was read from a descendant before is read afresh after
// any ancestor's change, however far up, and its version moves with it.
TEST_F(TransformTest, DescendantsFollowEveryAncestorsChange) {
    auto* top = engine::GameObject::Create("top")->GetTransform();
    auto* middle = engine::GameObject::Create("middle", top)->GetTransform();
    auto* leaf = engine::GameObject::Create("leaf", middle)->GetTransform();
    leaf->SetLocalPosition({0, 0, 1});
    ExpectNear(leaf->GetPosition(), {0, 0, 1});
    std::uint64_t version = leaf->Version();
    // Rows add up. With the top at x = 5 the leaf's offset (0, 0, 1) gives (5, 0, 1); the middle's
    // turn makes the offset (1, 0, 0), so x is 6; doubling makes it 7; without the top only the
    // offset 1 is left.
    const struct {
        const char* what;
        std::function<void()> change;
        glm::vec3 position;
        glm::vec3 forward;
    } cases[] = {
        {"the top moves", [&] { top->SetPosition({5, 0, 0}); }, {5, 0, 1}, {0, 0, 1}},
        {"the middle turns", [&] { middle->SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}, {1, 0, 0}},
        {"the top grows", [&] { top->SetLocalScale(glm::vec3(2)); }, {7, 0, 0}, {1, 0, 0}},
        {"the middle leaves the top", [&] { middle->SetParent(nullptr, false); }, {1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        c.change();
        // Asked before any position is read, so the version has to show the ancestor's change
        // without a read refreshing the leaf first.
        EXPECT_NE(leaf->Version(), version) << c.what;
        version = leaf->Version();
        ExpectNear(leaf->GetPosition(), c.position);
        ExpectNear(leaf->Forward(), c.forward);
        EXPECT_EQ(leaf->Version(), version) << c.what << ": reading changes nothing";
    }
}

TEST_F(TransformTest, SiblingOrderCanBeRewritten) {
    auto* root = engine::GameObject::Create("root")->GetTransform();
    auto* a = engine::GameObject::Create("a", root)->GetTransform();
    auto* b = engine::GameObject::Create("b", root)->GetTransform();
    auto* c = engine::GameObject::Create("c", root)->GetTransform();
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(root->GetChild(1), a);
    // The order goes from c, a, b to c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("b"), b);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParentChain) {
    auto* root = engine::GameObject::Create("root");
    auto* middle = engine::GameObject::Create("middle", root->GetTransform());
    auto* leaf = engine::GameObject::Create("leaf", middle->GetTransform());
    middle->SetActive(false);
    EXPECT_FALSE(leaf->IsActiveInHierarchy());
    EXPECT_TRUE(leaf->IsActiveSelf());
    leaf->GetTransform()->SetParent(root->GetTransform());
    EXPECT_TRUE(leaf->IsActiveInHierarchy());
    // The middle's own flag is on again below, yet one inactive ancestor is enough to keep it
    // inactive.
    root->SetActive(false);
    middle->SetActive(true);
    EXPECT_FALSE(middle->IsActiveInHierarchy());
}

// The physics scene visits only the transforms this list names: a change it leaves out is a
// collider that stays where it was.
TEST_F(TransformTest, WatchedTransformsAreListedOnceForEveryKindOfChange) {
    using engine::GameObject;
    using engine::Transform;
    std::vector<Transform*> changed;
    Transform::TakeChanged(changed);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    GameObject* other = GameObject::Create("Other");
    GameObject* unwatched = GameObject::Create("Unwatched");
    GameObject* top = GameObject::Create("Top");
    GameObject* leaf = GameObject::Create("Leaf", GameObject::Create("Middle", top->GetTransform())->GetTransform());
    for (GameObject* object : {child, other, leaf}) object->GetTransform()->SetWatched();
    // Takes the pending changes, which replace what `changed` held. Sorting makes the order of the
    // list irrelevant, while a transform listed twice would still show as a repeated name.
    auto listed = [&changed] {
        Transform::TakeChanged(changed);
        std::vector<std::string> names;
        for (Transform* transform : changed) names.push_back(transform->GetGameObject()->GetName());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The first row also shows that creating and watching the objects lists nothing. Unwatched
    // objects stay out themselves, but their moves list watched descendants at any depth tried
    // here, such as Leaf under Top through Middle.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> listed;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"own moves, twice", [&] {
             child->GetTransform()->SetLocalPosition({1, 0, 0});
             child->GetTransform()->SetLocalScale({2, 2, 2});
         }, {"Child"}},
        {"a parent's turn", [&] { parent->GetTransform()->SetRotation(engine::EulerToQuat({0, 90, 0})); }, {"Child"}},
        {"a new parent", [&] { other->GetTransform()->SetParent(parent->GetTransform()); }, {"Other"}},
        {"a layer", [&] { other->SetLayer(5); }, {"Other"}},
        {"the same layer", [&] { other->SetLayer(5); }, {}},
        {"unwatched only", [&] { unwatched->GetTransform()->SetPosition({3, 0, 0}); }, {}},
        {"a grandparent's move", [&] { top->GetTransform()->SetPosition({3, 0, 0}); }, {"Leaf"}},
        {"a watched subtree under a new parent", [&] {
             // The take in between throws away the entry caused by the new parent, so the Leaf
             // expected here can come only from the later move of that parent.
             top->GetTransform()->SetParent(unwatched->GetTransform());
             Transform::TakeChanged(changed);
             unwatched->GetTransform()->SetPosition({4, 0, 0});
         }, {"Leaf"}},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(listed(), c.listed) << c.what;
    }
    // A transform destroyed while listed leaves the list.
    child->GetTransform()->SetLocalPosition({0, 1, 0});
    // Both objects are pending when one is destroyed. An entry left for the destroyed one would be
    // followed by listed(), which asks each transform for its object's name.
    other->GetTransform()->SetLocalPosition({0, 1, 0});
    GameObject::Destroy(child);
    Frames(1);
    EXPECT_EQ(listed(), std::vector<std::string>{"Other"});
}

}  // namespace
