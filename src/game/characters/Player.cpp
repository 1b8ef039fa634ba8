/*
 * Drives the player through its character states. Update, once a frame, tests for a fall, finishes
 * jumps and pushes and reads the steer; FixedUpdate applies that steer to the body, only in None
 * or Move and only while not paused. Jump and GetDamage take the player out of walking, and the
 * ground checker's landing brings it back to None. Death and EndGame stop the body and make it
 * kinematic; Reborn undoes what Death switched off. Init has to run first, because it finds the
 * PlayerMove that the other methods use.
 */
#include "game/characters/Player.h"

#include <cassert>

#include <glm/geometric.hpp>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraFollow.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharacterInput.h"
#include "game/characters/CharacterJump.h"
#include "game/characters/CharactersController.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/PlayerConfig.h"
#include "game/characters/PlayerMove.h"
#include "game/characters/Push.h"
#include "game/characters/TriggerEventReceiver.h"
#include "game/core/GameManager.h"
#include "game/core/Invoker.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoModel.h"
#include "game/profile/DataManager.h"
#include "game/services/VibrationManager.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsController.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenGame.h"

namespace fidgo {
namespace {

constexpr float FALL_HEIGHT = -0.5f;
constexpr float GROUND_CHECK_DELAY_SECONDS = 0.3f;
// A steer shorter than this is a thumb resting on the joystick.
constexpr float MOVE_INPUT_THRESHOLD = 0.1f;

CameraFollow* FollowCamera() {
    fidgo::CameraController* cameras = FidgoGame::Instance()->CameraController();
    return cameras != nullptr ? cameras->CameraFallow() : nullptr;
}

}  // namespace

void Player::Init(const CharacterConfig* characterConfig, int indexCharacter) {
    Character::Init(characterConfig, indexCharacter);
    FidgoGame* game = FidgoGame::Instance();
    // Set up behind the menu: not driven until play starts, though no state change has been
    // heard yet.
    _isPause = GameManager::Instance()->CurrentStateGame() != StateGameEnum::Game;

    _playerMove = dynamic_cast<PlayerMove*>(_characterMove);
    const auto* playerConfig = dynamic_cast<const PlayerConfig*>(characterConfig);
    assert(_playerMove != nullptr && "the player's movement component must be a PlayerMove");
    assert(playerConfig != nullptr && "the player is set up with a PlayerConfig");
    _playerMove->Init(_rigidbody);
    // With asserts compiled out, a wrong config type leaves the limit at 0; PlayerMove then clamps
    // each velocity change to zero and the player cannot be steered.
    _playerMove->SetMaxVelocity(playerConfig != nullptr ? playerConfig->MaxVelocityChange() : 0.0f);

    _push->Init(_rigidbody);

    if (_mainCollider != nullptr) _mainCollider->SetEnabled(true);
    if (_rigidbody != nullptr) _rigidbody->SetKinematic(false);

    // A catalogue without the profile's skin is bad data: the player goes without a skin rather
    // than without the rest of its set-up.
    const TypeSkinEnum typeSkin = DataManager::Instance()->PlayerData().CurrentTypeSkin;
    fidgo::SkinsController* skins = game->SkinsController();
    const SkinInfo* skinInfo = skins != nullptr && skins->SkinConfig() != nullptr ? skins->SkinConfig()->Find(typeSkin) : nullptr;
    if (skinInfo != nullptr) {
        SetSkin(skinInfo->Skin().Name(), true);
    } else {
        engine::Log::Errorf("The skin catalogue has no skin of type {}", static_cast<int>(typeSkin));
    }

    if (_triggerEventReceiver != nullptr) {
        // The relay is a part of this player's own body.
        _triggerEventReceiver->SetEnterAction([this](engine::Collider& other) { CheckJump(other); });
    }

    game->CharactersController()->AddCharacter(this);
    if (_markerRenderer != nullptr) _markerRenderer->GetMaterial()->SetMainColor(BaseColor());

    InitParameter();

    if (CameraFollow* follow = FollowCamera()) follow->SetPlayerInfo(GetTransform(), this);
}

void Player::Update() {
    FaceLabelToCamera();
    if (_currentCharacterState == State::RoundEnd || _currentCharacterState == State::Death) return;

    // Runs before the state branches, so a fall also ends a jump or a push. Win and Fail are not
    // filtered out above, so a posed player below the platform still dies.
    CheckOnDeath();

    if (_currentCharacterState == State::Jump) {
        _characterJump->Jumping();
        // Nothing else happens while airborne, so the player cannot steer in mid-jump. On the
        // landing frame the state becomes None and control runs on to the steering below.
        if (!_groundChecker->IsGround()) return;
        _characterAnim->SetEndJumpState();
        _currentCharacterState = State::None;
        Play(_landAudioClip);
    } else if (_currentCharacterState == State::Push) {
        // Ends on the first frame that finds the push over with the player on the ground.
        if (_push->CheckEndPush() && _groundChecker->IsGround()) {
            _characterAnim->SetEndJumpState();
            _push->StopMove();
            _rigidbody->SetKinematic(false);
            _currentCharacterState = State::None;
            Play(_landAudioClip);
        }
        return;
    }

    if (_currentCharacterState == State::None || _currentCharacterState == State::Move) {
        // Only stores the direction; the body moves in the next FixedUpdate that is allowed to use
        // it.
        _playerMove->UpdateMoveDirection(_characterInput->GetMoveDirection());
    }
}

void Player::FixedUpdate() {
    if (_isPause) return;
    if (_currentCharacterState == State::None || _currentCharacterState == State::Move) _playerMove->Move();
}

void Player::Play(const engine::AudioClip& clip) {
    if (clip.IsSet()) engine::SoundPlayer::Get().PlaySound(clip);
}

void Player::CheckOnDeath() {
    // The test is strict: a height of -0.6 is a death, exactly -0.5 is not. The state check keeps
    // a dead player from dying again each frame.
    if (GetTransform()->GetPosition().y < FALL_HEIGHT && _currentCharacterState != State::Death) Death();
}

void Player::OnMove() {
    Character::OnMove();
    // Arms the next jump. Jump clears the flag, so another movement report is needed before
    // CheckJump can fire again.
    _canJump = true;
    if (_currentCharacterState != State::Move) _currentCharacterState = State::Move;
}

void Player::OnIdle() {
    Character::OnIdle();
    if (_currentCharacterState != State::None) _currentCharacterState = State::None;
}

// The bubble check: walking into a raised bubble while standing pops it.
void Player::CheckJump(engine::Collider& other) {
    FidgoModel* model = other.GetGameObject()->GetComponent<FidgoModel>();
    // The player must be standing: in the air the feet's GroundChecker does the popping, on
    // landing.
    if (model == nullptr || !model->CanJump() || !_groundChecker->IsGround()) return;
    model->FidgoObject()->GetDamage(InfoAttack(IndexCharacter(), BaseColor()));
}

void Player::CheckJump() {
    // Jump adds a condition of its own, the Move state, so a player who has gone idle stays down
    // even if the flag is still set from earlier walking.
    if (_canJump && _groundChecker->IsGround()) Jump();
}

bool Player::WantsToMove() const {
    const bool mayWalk = _currentCharacterState == State::None || _currentCharacterState == State::Move;
    // A steer of (0.05, 0, 0.05) has length 0.07 and does not count; (0.1, 0, 0.1) has length 0.14
    // and does.
    return mayWalk && _playerMove != nullptr && glm::length(_playerMove->MoveDirection()) > MOVE_INPUT_THRESHOLD;
}

void Player::Jump() {
    if (_currentCharacterState != State::Move) return;
    ++_jumpCount;
    // Clears velocity and steer before StartJump adds its force, so each jump takes off from rest
    // whatever the walking speed was.
    _playerMove->StopMove();
    _currentCharacterState = State::Jump;
    _characterAnim->SetJumpState();
    // Airborne and deaf to contacts during the take-off.
    _groundChecker->SetEnabled(false);
    _groundChecker->Jump();
    _characterJump->StartJump();
    _canJump = false;
    Play(_jumpAudioClip);
    // The feet still touch the ground right after take-off, and an armed checker would report a
    // landing at once. It is armed again after 0.3 seconds, so no jump can end sooner than that.
    // The lambda copies the checker's pointer and does not depend on the player.
    Invoker::InvokeDelayed(
        _groundChecker,
        [groundChecker = _groundChecker] {
            groundChecker->SetNeedCheck(true);
            groundChecker->SetEnabled(true);
        },
        GROUND_CHECK_DELAY_SECONDS);
}

void Player::Death() {
    _fell = true;
    // The end of the match poses the player (Fail), and a player still below the platform then
    // dies once more: the fall is heard only the first time.
    if (!FidgoGame::Instance()->IsEndGame()) Play(_fallAudioClip);
    _characterAnim->SetDeathState(true);
    // Set before the call to FidgoGame's EndGame at the end, so whatever that triggers already
    // finds the player dead.
    _currentCharacterState = State::Death;
    _playerMove->StopMove();
    _rigidbody->SetKinematic(true);
    // Together with the kinematic body this takes the player out of the physics; Reborn has to
    // restore both, and the marker too.
    if (_mainCollider != nullptr) _mainCollider->SetEnabled(false);
    ShowMarker(false);
    FidgoGame::Instance()->EndGame(false, false);
}

void Player::ShowMarker(bool show) {
    if (_markerRenderer != nullptr) _markerRenderer->GetGameObject()->SetActive(show);
    ShowLabel(show);
}

void Player::EndGame(bool isWin) {
    Character::EndGame(isWin);
    _playerMove->StopMove();
    _rigidbody->SetKinematic(true);
    // Leaving None and Move stops FixedUpdate from steering the body, so the pose is held.
    _currentCharacterState = isWin ? State::Win : State::Fail;
    if (isWin) {
        _characterAnim->SetWinState();
    } else {
        _characterAnim->SetLoseState();
    }
}

std::optional<InfoDamage> Player::GetDamage(const InfoAttack& attackInfo) {
    // A hit during a push is dropped, so pushes neither stack nor restart.
    if (_currentCharacterState == State::Push) return std::nullopt;
    // The hit's force is used as the push's duration and the direction's length as its starting
    // speed: direction (3, 0, 4) with force 0.5 starts at speed 5 and fades out over 0.5 seconds.
    // This must precede StartMove, which builds its time span from the stored duration.
    _push->UpdateMoveDirection(attackInfo.Direction(), attackInfo.Force());
    _push->StartMove();
    _rigidbody->SetVelocity(glm::vec3(0.0f));
    _currentCharacterState = State::Push;
    EffectHit();
    return std::nullopt;
}

void Player::EffectHit() {
    Character::EffectHit();
    VibrationManager::Instance()->Vibrate();
}

void Player::OnChangeState(StateGameEnum newState) {
    Character::OnChangeState(newState);
    // The pause holds back only FixedUpdate; Update goes on checking for falls and finishing jumps
    // and pushes.
    _isPause = newState != StateGameEnum::Game;
}

void Player::OnCollisionEnter(const engine::Collision& collision) { Character::OnCollisionEnter(collision); }

void Player::Reborn() {
    if (CameraFollow* follow = FollowCamera()) follow->ToStartPos();
    _currentCharacterState = State::None;
    // Drops the old steer, so the player does not walk off before fresh input is read.
    _playerMove->UpdateMoveDirection(glm::vec3(0.0f));
    _characterAnim->SetIdleState();
    _characterAnim->SetDeathState(false);
    // Zeroes the velocities before the body is made dynamic again, so the new life begins at rest.
    _playerMove->StartMove();
    _rigidbody->SetKinematic(false);
    if (_mainCollider != nullptr) _mainCollider->SetEnabled(true);
    ShowMarker(true);
    if (fidgo::Skin* skin = Skin()) skin->ResetReborn();
    if (ScreenGame* screen = GUIController::Instance()->FoundScreen<ScreenGame>()) screen->ResetTouchPad();
}

}  // namespace fidgo
