#pragma once

#include "engine/audio/AudioClip.h"
#include "game/characters/Character.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace fidgo {

class PlayerMove;
class TriggerEventReceiver;

// The player's character: steered by the on-screen joystick relative to the camera, pops the
// bubbles it walks into, dies below the platform, poses at the end of the level, and can be
// brought back by a continue.
class Player : public Character {
public:
    void OnChangeState(StateGameEnum newState) override;
    std::optional<InfoDamage> GetDamage(const InfoAttack& attackInfo) override;
    void Init(const CharacterConfig* characterConfig, int indexCharacter) override;

    void Jump();
    void Death();
    void Reborn();
    // The ring and the name go with the body: hidden below the platform, back with a new life.
    void ShowMarker(bool show);
    // The jump check: jumps when a movement report allowed it and the character stands.
    void CheckJump();
    bool WantsToMove() const override;

    bool IsPause() const { return _isPause; }
    bool CanJump() const { return _canJump; }

    // Template wiring. The marker is the ring around the player that takes the player's colour.
    TriggerEventReceiver* _triggerEventReceiver = nullptr;
    engine::Renderer* _markerRenderer = nullptr;
    // Sounds of the take-off, of coming down again (after a jump or a push) and of dropping off
    // the platform; each may be absent.
    engine::AudioClip _jumpAudioClip;
    engine::AudioClip _landAudioClip;
    engine::AudioClip _fallAudioClip;

protected:
    void Update() override;
    void FixedUpdate() override;
    void OnMove() override;
    void OnIdle() override;
    void EndGame(bool isWin) override;
    void EffectHit() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // The bubble check on the body's trigger relay.
    void CheckJump(engine::Collider& other);
    void CheckOnDeath();
    static void Play(const engine::AudioClip& clip);

    PlayerMove* _playerMove = nullptr;
    bool _canJump = false;
    bool _isPause = false;
};

}  // namespace fidgo
