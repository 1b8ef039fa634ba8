#pragma once

#include "game/characters/CharacterMove.h"
#include "game/core/IUpdatable.h"

namespace engine {
class NavMeshAgent;
}

namespace fidgo {

// A bot's movement: its navigation agent walks it. Ticked by the arena's dispatcher, it reports
// movement while the agent asks for speed.
class AIMove : public CharacterMove, public IUpdatable {
public:
    static constexpr float MOVE_SPEED_THRESHOLD = 0.1f;

    // Stores the body and registers with the dispatcher.
    void Init(engine::Rigidbody* rigidbody) override;
    void SetMoveSpeed(float f) override;
    void SetRotateSpeed(float f) override;
    // Stops and disables the agent (physics moves the body meanwhile), then OnIdle.
    void StopMove() override;
    // Enables the agent and lets it go.
    void StartMove() override;
    void Move() override;

    // IUpdatable.
    void OnUpdate() override { Move(); }
    void OnPause() override;
    void OnContinue() override;
    engine::GameObject* Obj() override { return GetGameObject(); }

    engine::NavMeshAgent* Agent() const { return _agent; }
    // Template wiring; without it the agent on the same object is used.
    void SetAgent(engine::NavMeshAgent* agent) { _agent = agent; }

protected:
    void Awake() override;

private:
    engine::NavMeshAgent* _agent = nullptr;
};

}  // namespace fidgo
