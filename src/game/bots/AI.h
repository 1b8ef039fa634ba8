#pragma once

#include <bit>
#include <map>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "game/bots/EnemyStateType.h"
#include "game/characters/Character.h"
#include "game/core/IUpdatable.h"

namespace engine {
class Collider;
class NavMeshAgent;
}  // namespace engine

namespace fidgo {

class AttackZoneChecker;
class ChaseState;
class EnemyState;
class FidgoObject;
class JumpState;
class MoveState;
class PushState;
class TriggerEventReceiver;
class VisibilityFidgoChecker;
class WalkingState;

// A bot: a character walked by a navigation agent through a set of state objects, exactly one
// of them current. It wanders or chases the nearest bubble it does not own, pops the bubbles it
// walks into, jumps when stuck, gives way when kicked, dies below the platform and freezes
// whenever the game leaves the Game state.
//
// Its decisions run on the arena dispatcher's reduced-rate ticks (OnUpdate); the states' own
// frame steps run every frame.
class AI : public Character, public IUpdatable {
public:
    static constexpr float DEATH_HEIGHT = -0.5f;
    static constexpr float JUMP_COOLDOWN_SECONDS = 0.3f;
    // The extra downward acceleration of every physics step outside a jump: the float one step
    // beyond the nearest to 14.7.
    static constexpr float EXTRA_GRAVITY_Y = std::bit_cast<float>(0xC16B3334u);

    // The character state a bot state stands for; none for Fall, Stand and Death, which the
    // controller therefore refuses to enter.
    static std::optional<Character::State> CharacterStateFor(EnemyStateType stateType);

    // The configuration must be an AIConfig.
    void Init(const CharacterConfig* characterConfig, int indexCharacter) override;
    // The level starts (after the game state became Game): show the bot and take the first
    // decision.
    void StartGame();
    void StartPlay() override { StartGame(); }
    // Asks for a state change; completed before this returns. Refused while the bot is in
    // EndGame; a request for the current state changes nothing.
    void ChangeState(EnemyStateType newStateType);
    // The movement decision: wander, or chase the next bubble (with isLastIgnore not the one
    // just chased).
    void CheckFidgo(bool isLastIgnore);
    // The answer to being stuck: a jump, unless the level has ended or the last take-off is too
    // recent. The bot takes off toward where it was walking, or turned from there as little as
    // gives a landing on the platform clear of the other characters; straight up when no heading
    // lands on the platform. Hemmed in by others (one beside it, or one in the way of every
    // heading that lands), it does not jump but walks on to another goal.
    void Jump();
    void BeginKick(const glm::vec3& direction, float fallDuration);

    // Character and IDamageReceiver.
    fidgo::TypeObject GetTypeObject() override { return Character::GetTypeObject(); }
    // A push-form hit: a kick along its direction lasting its force. No answer.
    std::optional<InfoDamage> GetDamage(const InfoAttack& attackInfo) override;
    void UpdateDistance(float distance, IDamageReceiver* otherReceiver) override;
    bool IsDead() override;
    void OnChangeState(StateGameEnum newState) override;
    void OnPause() override {}
    void OnContinue() override;
    bool WantsToMove() const override;

    // IUpdatable.
    engine::GameObject* Obj() override { return GetGameObject(); }
    void OnUpdate() override;

    EnemyStateType CurrentStateType() const;
    EnemyState* CurrentState() const { return _currentState; }
    EnemyStateType LastState() const { return _lastState; }
    bool IsPause() const { return _isPause; }
    bool CanJump() const { return _canJump; }
    float TimerMove() const { return _timerMove; }
    // Raised before every state change with the old and the new type.
    engine::Event<EnemyStateType, EnemyStateType>& ChangeStateNotification() { return _onChangeState; }

    // The template's wiring of the bot's own parts.
    struct BotParts {
        VisibilityFidgoChecker* visibilityFidgo = nullptr;
        AttackZoneChecker* attackZoneChecker = nullptr;
        TriggerEventReceiver* triggerEventReceiver = nullptr;
        engine::NavMeshAgent* navMeshAgent = nullptr;
        int agentAreaMaskDefault = -1;
        int agentAreaMaskPart = -1;
        std::vector<EnemyState*> statesArray;
    };
    void SetBotParts(const BotParts& parts);

protected:
    virtual void InitState();
    EnemyState* GetState(EnemyStateType stateType) const;

    void FixedUpdate() override;

private:
    engine::Routine ChangeStateRoutine(EnemyStateType newStateType);
    void OnStateChanged(EnemyStateType oldType, EnemyStateType newType);
    // The bubble check of the body's trigger relay.
    void CheckJump(engine::Collider& other);
    // A chase that ends on its raised bubble takes it: a bot grown wide may stand in the bubble's
    // trigger since before it rose, so that walking onto it sends the relay nothing.
    void TakeReachedBubble();
    FidgoObject* ChasedBubble() const;
    // A chase whose bubble went down on the way is over: the bot goes on to the next one at once
    // instead of walking up to it and braking there. One sent after a bubble already down (none
    // was raised) keeps going.
    void CheckChaseTarget();
    void CheckOnDeath();
    void Death(bool contactAi);
    void FaceLabelAlongCamera();
    // The heading of a jump that comes down on the navigation mesh clear of the other
    // characters; none when there is none, with `hemmedIn` set if someone stands beside the bot
    // or some heading would land but none of those is clear.
    std::optional<glm::vec3> SafeJumpHeading(bool& hemmedIn) const;
    // A stuck walk gives up its goal: the chase takes the next bubble, the wander a new point.
    void WalkElsewhere();
    bool LandsOnPlatform(const glm::vec3& heading) const;
    // No other character stands near the flight (one met in the air can throw the bot off).
    bool ClearOfOthers(const glm::vec3& heading) const;
    // Makes the Idle state current without finishing the current one or starting Idle.
    void SetIdleDirectly();
    void SetCurrentState(EnemyState* state);

    VisibilityFidgoChecker* _visibilityFidgo = nullptr;
    AttackZoneChecker* _attackZoneChecker = nullptr;
    TriggerEventReceiver* _triggerEventReceiver = nullptr;
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    int _agentAreaMaskDefault = -1;
    int _agentAreaMaskPart = -1;
    std::vector<EnemyState*> _statesArray;
    std::map<EnemyStateType, EnemyState*> _states;
    // The states the controller talks to by their own type; null when the bot lacks one.
    MoveState* _moveState = nullptr;
    ChaseState* _chaseState = nullptr;
    JumpState* _jumpState = nullptr;
    PushState* _pushState = nullptr;
    EnemyState* _currentState = nullptr;
    WalkingState* _currentWalking = nullptr;  // the current state when it is a walk, else null
    engine::Event<EnemyStateType, EnemyStateType> _onChangeState;
    bool _isPause = false;
    float _timerMove = 0;
    float _timeMove = 0;
    float _changeMove = 0;
    EnemyStateType _lastState = EnemyStateType::Idle;
    bool _canJump = false;
    // The chased bubble was raised when it was chosen.
    bool _chasedRaised = false;
};

}  // namespace fidgo
