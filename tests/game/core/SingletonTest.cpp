#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "game/core/Singleton.h"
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

TEST_F(SingletonTest, TwoActiveInstancesFailTheFirstAccessOnly) {
    PlainManager* a = engine::GameObject::Create("a")->AddComponent<PlainManager>();
    engine::GameObject::Create("b")->AddComponent<PlainManager>();
    EXPECT_EQ(PlainManager::Instance(), nullptr);
    EXPECT_EQ(Logs().Count("Too many (2) prefab singletons of type: PlainManager"), 1);
    EXPECT_EQ(PlainManager::Instance(), a);  // the found one stays held
    EXPECT_EQ(Logs().CountContaining("Too many"), 1);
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
