#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"
#include "game/profile/DataManager.h"
#include "game/services/VibrationManager.h"
#include "support/EngineFixture.h"

namespace fidgo_test {

class PlainManager : public fidgo::Singleton<PlainManager> {};

class TemplatedManager : public fidgo::Singleton<TemplatedManager> {
public:
    static fidgo::TemplateAttribute Template() { return fidgo::TemplateAttribute("TemplatedManagerPrefab"); }
    int fromTemplate = 0;
};

class UnnamedTemplateManager : public fidgo::Singleton<UnnamedTemplateManager> {
public:
    static fidgo::TemplateAttribute Template() { return fidgo::TemplateAttribute(); }
};

class SingletonTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        engine::Templates::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(SingletonTest, IsAwakeNeverCreatesAndAccessCreatesOnce) {
    EXPECT_FALSE(PlainManager::IsAwake());
    EXPECT_EQ(Engine().ObjectCount(), 0u);
    PlainManager* first = PlainManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(PlainManager::IsAwake());
    EXPECT_EQ(first->GetGameObject()->GetName(), "fidgo_test.PlainManager");
    EXPECT_EQ(PlainManager::Instance(), first);
    EXPECT_EQ(Engine().ObjectCount(), 1u);

    // Destroyed with its world, the instance counts as absent and is created anew.
    engine::GameObject::Destroy(first->GetGameObject());
    Frames(1);
    EXPECT_FALSE(PlainManager::IsAwake());
    EXPECT_NE(PlainManager::Instance(), nullptr);
}

TEST_F(SingletonTest, LookupOrderExistingComponentThenNamedObjectThenTemplate) {
    // An object named after the type (with the template suffix) is adopted and given the component.
    engine::GameObject* named = engine::GameObject::Create("fidgo_test.TemplatedManager(Clone)");
    engine::Templates::Register("TemplatedManagerPrefab", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("TemplatedManagerPrefab", parent);
        root->AddComponent<TemplatedManager>()->fromTemplate = 1;
        return root;
    });
    EXPECT_EQ(TemplatedManager::Instance()->GetGameObject(), named);

    engine::GameObject::Destroy(named);
    Frames(1);
    TemplatedManager* fromTemplate = TemplatedManager::Instance();
    EXPECT_EQ(fromTemplate->fromTemplate, 1);
    EXPECT_EQ(fromTemplate->GetGameObject()->GetName(), "TemplatedManagerPrefab(Clone)");

    // An empty template name stands for the type's full name; a missing template is ignored.
    EXPECT_EQ(UnnamedTemplateManager::Instance()->GetGameObject()->GetName(), "fidgo_test.UnnamedTemplateManager");
    EXPECT_EQ(Logs().CountLevel(engine::Log::Level::Error), 0);
}

// Two active managers of one kind: the first access reports it and serves the one it found, as
// every later access does, so that no caller is ever handed nothing.
template <class T>
void ExpectTwoInstancesServeTheFoundOne(const char* typeName) {
    SCOPED_TRACE(typeName);
    T* first = engine::GameObject::Create("a")->AddComponent<T>();
    engine::GameObject::Create("b")->AddComponent<T>();
    testing_support::LogCapture logs;
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(logs.Count(std::string("Too many (2) prefab singletons of type: ") + typeName), 1);
    EXPECT_EQ(T::Instance(), first);
    EXPECT_EQ(logs.CountContaining("Too many"), 1);
}

TEST_F(SingletonTest, TwoActiveInstancesAreReportedOnceAndTheFoundOneServes) {
    ExpectTwoInstancesServeTheFoundOne<PlainManager>("PlainManager");
    ExpectTwoInstancesServeTheFoundOne<fidgo::GameManager>("GameManager");
    ExpectTwoInstancesServeTheFoundOne<fidgo::DataManager>("DataManager");
    ExpectTwoInstancesServeTheFoundOne<fidgo::VibrationManager>("VibrationManager");
    // A caller that uses what it is given, as ~50 in the game do.
    EXPECT_EQ(fidgo::DataManager::Instance()->Money(), 0);
}

TEST_F(SingletonTest, ActivateAndSetParent) {
    PlainManager* manager = PlainManager::Instance();
    manager->GetGameObject()->SetActive(false);
    auto* holder = engine::GameObject::Create("holder")->GetTransform();
    holder->SetPosition({5, 0, 0});
    EXPECT_EQ(PlainManager::Activate(holder), manager);
    EXPECT_TRUE(manager->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(manager->GetTransform()->GetParent(), holder);
    EXPECT_FLOAT_EQ(manager->GetTransform()->GetPosition().x, 0.0f);  // world placement kept

    manager->SetParent("Managers");
    engine::GameObject* managers = Engine().ActiveWorld().FindRoot("Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_EQ(manager->GetTransform()->GetParent(), managers->GetTransform());
    manager->SetParent("");
    EXPECT_EQ(manager->GetTransform()->GetParent(), managers->GetTransform());
}

}  // namespace fidgo_test
