/*
 * Checks when engine objects and components come to life, get their hooks, can be found and go
 * away. Small components count their hook calls into a tally owned by the test fixture, or
 * implement an interface that look-ups search for. The tests change objects through the engine's
 * calls, step whole frames, then compare the tally, references and look-ups. Stepping matters
 * because destroying an object and loading a world take effect during a later frame, while
 * activating or enabling calls its hooks at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// Kept outside the component, so a test can still read the numbers once the component is
// destroyed.
struct Counts {
    int awake = 0, enable = 0, start = 0, update = 0, disable = 0, destroy = 0;
};

// The hooks use the tally pointer unchecked, so it must be set before Awake. On an active object
// AddComponent may run Awake at once; the tests therefore add this component to an inactive
// hierarchy, or inside a template or world builder.
class Counter : public engine::Component {
public:
    Counts* counts = nullptr;
    int configured = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default of 0.
    int configuredAtAwake = -1;

protected:
    void Awake() override {
        ++counts->awake;
        configuredAtAwake = configured;
    }
    void OnEnable() override { ++counts->enable; }
    void Start() override { ++counts->start; }
    void Update() override { ++counts->update; }
    void OnDisable() override { ++counts->disable; }
    void OnDestroy() override { ++counts->destroy; }
};

// Has no engine base class, so finding a component by it, or holding a Ref to it, has to work
// through a component's second base.
class IMarker {
public:
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};

class Marked : public engine::Component, public IMarker {
public:
    int Mark() const override { return 7; }
};

// The counters outlive the engine: components still alive at tear-down count their last hooks.
class ObjectLifetimeTest : public EngineFixture {
protected:
    Counts counts;
};

TEST_F(ObjectLifetimeTest, RefReadsNullOnlyAfterTheDeferredDestroy) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    engine::GameObject* child = engine::GameObject::Create("child", parent->GetTransform());
    engine::Ref<engine::GameObject> parentRef(parent);
    engine::Ref<engine::Transform> childTransform(child->GetTransform());
    engine::Ref<IMarker> marker(child->AddComponent<Marked>());

    // Only the parent is destroyed; the child's transform and marker must go with it, though
    // nothing names them here.
    engine::GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the destroy point of the frame
    EXPECT_EQ(engine::FindObjectOfType<IMarker>(), nullptr);  // but no longer found
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childTransform);
    EXPECT_FALSE(marker);
    EXPECT_EQ(marker.Get(), nullptr);

    // A new object in the freed slot does not revive the old reference.
    engine::GameObject* other = engine::GameObject::Create("other");
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(other));
}

// GetComponent keeps its answers: every change of the list (an added component, a destroyed one,
// at once or deferred) must be seen by the next look-up, the null answers included.
TEST_F(ObjectLifetimeTest, ComponentLookUpsFollowAddedAndDestroyedComponents) {
    engine::GameObject* object = engine::GameObject::Create("object");
    // Asked before anything is added, so that a null answer exists which the later additions have
    // to replace.
    EXPECT_EQ(object->GetComponent<IMarker>(), nullptr);
    EXPECT_EQ(object->GetComponent<Counter>(), nullptr);

    auto* first = object->AddComponent<Marked>();
    EXPECT_EQ(object->GetComponent<IMarker>(), first) << "an interface, found after a null answer";
    EXPECT_EQ(object->GetComponent<IMarker>()->Mark(), 7);
    auto* second = object->AddComponent<Marked>();
    EXPECT_EQ(object->GetComponent<Marked>(), first) << "the first in component order";

    // With the first one gone the answer must move on to the second, for the interface and the
    // concrete type alike.
    engine::GameObject::Destroy(first);
    Frames(1);
    EXPECT_EQ(object->GetComponent<IMarker>(), second);
    EXPECT_EQ(object->GetComponent<Marked>(), second);

    engine::GameObject::Destroy(second);
    Frames(1);
    EXPECT_EQ(object->GetComponent<IMarker>(), nullptr);
    EXPECT_EQ(object->GetComponent<Marked>(), nullptr);
}

TEST_F(ObjectLifetimeTest, HooksFollowActivityAndEnabledFlags) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    parent->SetActive(false);
    engine::GameObject* child = engine::GameObject::Create("child", parent->GetTransform());
    auto* counter = child->AddComponent<Counter>();
    counter->counts = &counts;
    // An inactive hierarchy defers Awake until the object first becomes active.
    EXPECT_EQ(counts.awake, 0);
    // Frames pass while the parent is inactive, showing that the child's own active flag is not
    // enough to get Start.
    Frames(2);
    EXPECT_EQ(counts.start, 0);

    parent->SetActive(true);
    EXPECT_EQ(counts.awake, 1);
    EXPECT_EQ(counts.enable, 1);
    // Start comes before the first Update within the same frame, so two frames give one Start and
    // two Updates.
    Frames(2);
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.update, 2);

    counter->SetEnabled(false);
    EXPECT_EQ(counts.disable, 1);
    Frames(3);
    EXPECT_EQ(counts.update, 2);  // a disabled component gets no frame hooks
    counter->SetEnabled(true);
    // No frame runs between enabling and deactivating, yet both hooks are counted: enable goes
    // from 1 to 2, and disable, already 1 from SetEnabled(false), also reaches 2.
    parent->SetActive(false);
    EXPECT_EQ(counts.enable, 2);
    EXPECT_EQ(counts.disable, 2);
    Frames(2);
    EXPECT_EQ(counts.update, 2);
    // Start belongs to the component's whole life: being enabled again does not repeat it.
    EXPECT_EQ(counts.start, 1);

    engine::GameObject::Destroy(parent);
    Frames(1);
    EXPECT_EQ(counts.destroy, 1);
    EXPECT_EQ(counts.disable, 2);  // already disabled: no second OnDisable
}

TEST_F(ObjectLifetimeTest, OnDestroyOnlyForComponentsThatWereAwake) {
    engine::GameObject* sleeping = engine::GameObject::Create("sleeping");
    sleeping->SetActive(false);
    // The tally is set even though no hook is expected, so a wrongly called one shows up as a
    // count.
    sleeping->AddComponent<Counter>()->counts = &counts;
    engine::GameObject::Destroy(sleeping);
    Frames(1);
    EXPECT_EQ(counts.awake, 0);
    EXPECT_EQ(counts.destroy, 0);
}

TEST_F(ObjectLifetimeTest, TemplatesAreBuiltBeforeAwakeAndNamedAsClones) {
    // The builder captures the fixture, which ends with this test; that is why the templates are
    // cleared at the end.
    engine::Templates::Register("Crate", [this](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Crate", parent);
        auto* counter = root->AddComponent<Counter>();
        counter->counts = &counts;
        counter->configured = 42;  // set after AddComponent, still before Awake
        engine::GameObject::Create("Lid", root->GetTransform())->AddComponent<Marked>();
        return root;
    });
    engine::GameObject* copy = engine::Templates::Instantiate("Crate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Crate(Clone)");
    // Only the root's name gets the suffix; children keep the names the builder gave them.
    EXPECT_EQ(copy->GetTransform()->GetChild(0)->GetGameObject()->GetName(), "Lid");
    EXPECT_EQ(copy->GetComponent<Counter>()->configuredAtAwake, 42);
    // One awake in total: registering the template builds nothing that wakes, and instantiating it
    // wakes one copy.
    EXPECT_EQ(counts.awake, 1);
    // The marker sits on the lid, not on the root, so the search has to go down to the children.
    EXPECT_NE(copy->GetComponentInChildren<IMarker>(), nullptr);
    EXPECT_EQ(engine::Templates::Instantiate("Missing"), nullptr);
    EXPECT_EQ(Logs().CountContaining("Template 'Missing' does not exist"), 1);
    engine::Templates::Clear();
}

TEST_F(ObjectLifetimeTest, FindsOnlyActiveObjectsInCreationOrder) {
    engine::GameObject* first = engine::GameObject::Create("first");
    first->AddComponent<Marked>();
    engine::GameObject* second = engine::GameObject::Create("second");
    auto* secondMarked = second->AddComponent<Marked>();
    EXPECT_EQ(engine::FindObjectsOfType<IMarker>().size(), 2u);
    first->SetActive(false);
    // The first object is older and would be the answer if inactive ones counted.
    EXPECT_EQ(engine::FindObjectOfType<Marked>(), secondMarked);
    EXPECT_EQ(Engine().FindObjectByName("first"), nullptr);
    EXPECT_EQ(Engine().FindObjectByName("second"), second);
}

TEST_F(ObjectLifetimeTest, WorldLoadKeepsPersistentObjectsAndAnnouncesTheNewWorld) {
    Engine().RegisterWorld("arena", [this] {
        engine::GameObject::Create("arenaRoot")->AddComponent<Counter>()->counts = &counts;
    });
    engine::GameObject* keeper = engine::GameObject::Create("keeper");
    Engine().MarkPersistent(*keeper);
    engine::Ref<engine::GameObject> keeperRef(keeper);
    engine::Ref<engine::GameObject> doomed(engine::GameObject::Create("doomed"));

    std::vector<std::string> loaded;
    // The handler writes to a local by reference, so the load has to happen while this test is
    // still running, as it does in the frame stepped below.
    Engine().WorldLoaded().Add([&](const engine::World& world) {
        loaded.push_back(world.GetName());
        // The new world's objects exist (and are awake) when the event fires.
        EXPECT_NE(Engine().FindObjectByName("arenaRoot"), nullptr);
    });
    Engine().LoadWorld("arena");
    EXPECT_TRUE(doomed);  // replaced at the end of the frame, not at once
    Frames(1);
    EXPECT_EQ(loaded, std::vector<std::string>{"arena"});
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(keeperRef);
    // The builder sets the tally after AddComponent, so this count also shows that Awake waited
    // until the world was built.
    EXPECT_EQ(counts.awake, 1);
    EXPECT_EQ(Engine().ActiveWorld().GetName(), "arena");
}

TEST_F(ObjectLifetimeTest, BackgroundLoadReportsProgressThenReplaces) {
    Engine().RegisterWorld("arena", [] { engine::GameObject::Create("arenaRoot"); });
    auto load = Engine().LoadWorldAsync("arena");
    ASSERT_TRUE(load);
    std::vector<float> progress;
    // One sample is taken after each frame, so the last is read when the load is already done. The
    // limit makes a load that never finishes fail at the tenth sample instead of looping forever.
    while (!load->IsDone()) {
        Frames(1);
        progress.push_back(load->Progress());
        ASSERT_LT(progress.size(), 10u);
    }
    // Equal neighbours pass: progress may stand still for a frame but must not fall back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // At least three samples, so the load has to spread over several frames rather than finish in
    // the first.
    EXPECT_GT(progress.size(), 2u);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(Engine().FindObjectByName("arenaRoot"), nullptr);
}

}  // namespace
