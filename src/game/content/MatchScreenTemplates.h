#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fidgo {

// The in-match HUD: scores, timer, cheers, and the floating joystick over a full-screen pad.
class MatchScreenTemplates {
public:
    static engine::GameObject* Game(engine::Transform* parent);
};

}  // namespace fidgo
