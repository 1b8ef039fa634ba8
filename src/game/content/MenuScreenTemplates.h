#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fidgo {

// The screens around a match: the menu, the top bar, the settings, the exit confirmation and
// the menu's fake loading.
class MenuScreenTemplates {
public:
    static engine::GameObject* Menu(engine::Transform* parent);
    static engine::GameObject* Top(engine::Transform* parent);
    static engine::GameObject* Setting(engine::Transform* parent);
    static engine::GameObject* MessageExit(engine::Transform* parent);
    static engine::GameObject* FakeLoading(engine::Transform* parent);
};

}  // namespace fidgo
