#include "engine/render/Animator.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    const auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

void Animator::Play(const std::string& state) {
    _state = state;
    _stateTime = 0.0f;
}

void Animator::Step(float frameSeconds) {
    const float dt = frameSeconds * _speed;
    _time += dt;
    _stateTime += dt;
    // The controller may be replaced from inside its own evaluation.
    if (auto controller = _controller) controller->Evaluate(*this, dt);
}

void Animator::LateUpdate() {
    // Poses are for the picture: without one they hold, and the parameters wait.
    if (!RenderSystem::IsWorldShown()) return;
    Step(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
