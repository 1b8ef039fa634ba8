#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fidgo {

// The screens that close a level: the win, the fail and the two continue offers.
class ResultScreenTemplates {
public:
    static engine::GameObject* Win(engine::Transform* parent);
    static engine::GameObject* Fail(engine::Transform* parent);
    static engine::GameObject* ExtraTime(engine::Transform* parent);
    static engine::GameObject* ExtraLife(engine::Transform* parent);
};

}  // namespace fidgo
