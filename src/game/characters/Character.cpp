/*
 * Gives a game character its shared setup, looks and growth. SetParts wires the companion
 * components, then Init hands them the config, picks the character's colour and subscribes to
 * movement, end-of-game and score events. SetSkin paints with the colour Init picked, so it
 * belongs after Init. A new best score travels from UpdateScore through ChangeSize to Bounce,
 * which tweens the transform and raises OnPop at the peak. _countPop and _currentScale remember
 * the best score and the last size aimed for, so that a score changing neither starts no tween.
 */
#include "game/characters/Character.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterAnim.h"
#include "game/characters/CharacterConfig.h"
#include "game/characters/CharacterJump.h"
#include "game/characters/CharacterMove.h"
#include "game/characters/GroundChecker.h"
#include "game/core/GameManager.h"
#include "game/core/Invoker.h"
#include "game/match/FidgoGame.h"
#include "game/match/SpawnController.h"
#include "game/skins/Skin.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/ScreenGame.h"

namespace fidgo {
namespace {

constexpr float GROW_BOUNCE_SCALE = 1.1f;
constexpr float GROW_SETTLE_SCALE = 0.8f;
constexpr float GROW_STEP_SECONDS = 0.5f;
// Sizes are computed in floats, so two sizes this close count as the same and no bounce is
// started.
constexpr float SIZE_EPSILON = 0.00001f;
constexpr float SKIN_SHOW_DELAY_SECONDS = 0.1f;

void SetAnimatorEnabled(CharacterAnim* anim, bool enabled) {
    if (anim != nullptr && anim->Animator() != nullptr) anim->Animator()->SetEnabled(enabled);
}

void SetObjectActive(engine::Transform* transform, bool active) {
    if (transform != nullptr) transform->GetGameObject()->SetActive(active);
}

}  // namespace

// Has to run before Init, which uses these pointers. Every field is overwritten, so a part left
// unset in `parts` becomes null here.
void Character::SetParts(const Parts& parts) {
    _nameTransform = parts.nameTransform;
    _nameText = parts.nameText;
    _skinContentTransform = parts.skinContentTransform;
    _skinBrokenContentTransform = parts.skinBrokenContentTransform;
    _infoObject = parts.infoObject;
    _mainCollider = parts.mainCollider;
    _characterInput = parts.characterInput;
    _characterMove = parts.characterMove;
    _characterJump = parts.characterJump;
    _characterAnim = parts.characterAnim;
    _push = parts.push;
    _rigidbody = parts.rigidbody;
    _groundChecker = parts.groundChecker;
}

void Character::OnChangeState(StateGameEnum) {}

TypeObject Character::GetTypeObject() { return _infoObject.TypeObject(); }

// The attack plays no part in the answer: the caller gets a copy of the wired info whatever hits
// the character.
std::optional<InfoDamage> Character::GetDamage(const InfoAttack&) { return _infoObject; }

void Character::UpdateDistance(float, IDamageReceiver*) {}

void Character::Init(const CharacterConfig* characterConfig, int indexCharacter) {
    // These are the pointers used later without a null check: Init itself calls through most of
    // them, and OnMove and OnIdle call through _characterAnim.
    assert(characterConfig != nullptr && _characterMove != nullptr && _characterJump != nullptr &&
           _characterAnim != nullptr && _groundChecker != nullptr && "the character template is incomplete");
    FidgoGame* game = FidgoGame::Instance();

    _indexCharacter = indexCharacter;
    _characterConfig = characterConfig;

    // The subscriptions are the character's own: a character destroyed before its world (a bot
    // cleared by the spawner) drops them.
    _characterMove->OnMove.Add(this, [this] { OnMove(); });
    // The lambdas call the virtual OnMove and OnIdle, so a subclass's override is what runs.
    _characterMove->OnIdle.Add(this, [this] { OnIdle(); });

    _countPop = 0;

    // The base size at once, with no size tween left to change it afterwards.
    engine::Tweens::Kill(static_cast<const engine::Object*>(GetTransform()));
    GetTransform()->SetLocalScale(characterConfig->BaseSize());
    // ChangeSize compares against this value, so it must agree with the scale just applied, or the
    // first growth could be skipped or started wrongly.
    _currentScale = characterConfig->BaseSize();

    GameManager::Instance()->AddStateListener(this);

    // The config's jump height lands in the jump component's forceJumpY, its force in forceJump.
    _characterJump->Init(characterConfig->ForceJump(), characterConfig->HeightJump(), engine::ForceMode::Acceleration,
                         _rigidbody);

    SetAnimatorEnabled(_characterAnim, true);

    // Index 0 is the player, coloured from the config. Any other index is a bot, whose colour and
    // pattern come from a single deal so that they stay a pair.
    if (indexCharacter == 0) {
        _baseColor = characterConfig->BaseColor();
        _ownerPattern = OwnerLookDeal::PLAYER_PATTERN;
    } else if (fidgo::SpawnController* spawn = game->SpawnController()) {
        const OwnerLookDeal::Look look = spawn->DealOwnerLook();
        _baseColor = look.color;
        _ownerPattern = look.pattern;
    } else {
        assert(false && "a bot needs the spawn controller's nickname palette");
        _baseColor = characterConfig->BaseColor();
    }

    FaceLabelToCamera();

    // Must follow the colour choice above, since the ground checker is handed the result.
    _groundChecker->Init(this, _baseColor);

    game->OnEndGameAction.Add(this, [this](bool isWin) { EndGame(isWin); });

    // The score event is picked by the index at this moment. A later SetIndexCharacter changes
    // only the field and leaves this subscription on the old index.
    if (fidgo::LevelController* levels = game->LevelController()) {
        levels->OnScoreOf(_indexCharacter).Add(this, [this](int score) { UpdateScore(score); });
    } else {
        assert(false && "the match controller has no level controller");
    }
}

void Character::SetNameAndCounty(const std::string& name) {
    if (_nameText != nullptr) _nameText->SetText(name);
}

void Character::OnDestroy() {
    if (GameManager::IsAwake()) GameManager::Instance()->RemoveProgressListener(this);
}

// Reads _characterConfig without a check, so it can run only after Init has stored it.
void Character::InitParameter() {
    _characterMove->SetMoveSpeed(_characterConfig->MoveSpeed());
    _characterMove->SetRotateSpeed(_characterConfig->RotateSpeed());
    _faceToFaceForce = _characterConfig->FaceToFaceForce();
    _sideForce = _characterConfig->SideForce();
    _frontForce = _characterConfig->FrontForce();
}

// Takes the wider of the two horizontal extents and ignores the height: extents of (0.5, 1.0, 0.7)
// give 0.7.
float Character::BodyRadius() const {
    if (_mainCollider == nullptr) return 0.0f;
    const glm::vec3 extents = _mainCollider->GetBounds().extents;
    return std::max(extents.x, extents.z);
}

void Character::OnMove() { _characterAnim->SetMoveState(); }

void Character::OnIdle() { _characterAnim->SetIdleState(); }

void Character::EndGame(bool) {}

void Character::ShowLabel(bool show) {
    if (_nameTransform != nullptr) _nameTransform->GetGameObject()->SetActive(show);
}

// Turns the label once, toward where the camera is now; it has to be called again after either of
// them moves.
void Character::FaceLabelToCamera() {
    if (_nameTransform == nullptr) return;
    if (engine::Camera* camera = engine::Camera::Main()) _nameTransform->LookAt(camera->GetTransform()->GetPosition());
}

void Character::SetSkin(const std::string& skinTemplate, bool isPlayer) {
    // Checked before anything is torn down, so an unknown name leaves the current skin on.
    if (!engine::Templates::Exists(skinTemplate)) {
        engine::Log::Errorf("Character '{}': no skin template named '{}'", GetGameObject()->GetName(), skinTemplate);
        return;
    }
    // The animator stays off while the parts under it are swapped. Each return below this point
    // has to switch it on again.
    SetAnimatorEnabled(_characterAnim, false);

    if (fidgo::Skin* old = _skin.Get()) {
        // The label rides on the old main part: take it off before that part goes.
        if (_nameTransform != nullptr) _nameTransform->SetParent(GetTransform(), true);
        // These parts were moved out of the skin object into the content holders when it was put
        // on, so destroying that object alone would leave them behind.
        for (engine::Transform* part : {old->BrokenTransform(), old->MainTransform(), old->SkeletonTransform()}) {
            if (part != nullptr) engine::GameObject::Destroy(part->GetGameObject());
        }
        engine::GameObject::Destroy(old->GetGameObject());
        _skin = nullptr;
    }

    // Keeps the half-assembled body out of sight; the delayed call at the end turns the holder on
    // again.
    SetObjectActive(_skinContentTransform, false);

    engine::GameObject* copy = engine::Templates::Instantiate(skinTemplate, GetTransform());
    fidgo::Skin* skin = copy != nullptr ? copy->GetComponent<fidgo::Skin>() : nullptr;
    if (skin == nullptr) {
        engine::Log::Errorf("Character '{}': skin template '{}' has no skin", GetGameObject()->GetName(), skinTemplate);
        if (copy != nullptr) engine::GameObject::Destroy(copy);
        SetAnimatorEnabled(_characterAnim, true);
        return;
    }
    copy->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    copy->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    _skin = skin;

    // Without a content holder the parts stay under the copy. Only the position is zeroed here,
    // while the broken part below also gets the identity rotation.
    for (engine::Transform* part : {skin->MainTransform(), skin->SkeletonTransform()}) {
        if (part == nullptr || _skinContentTransform == nullptr) continue;
        part->SetParent(_skinContentTransform, true);
        part->SetLocalPosition(glm::vec3(0.0f));
    }
    if (_nameTransform != nullptr && skin->MainTransform() != nullptr) {
        _nameTransform->SetParent(skin->MainTransform(), true);
    }
    if (engine::Transform* broken = skin->BrokenTransform(); broken != nullptr && _skinBrokenContentTransform != nullptr) {
        broken->SetParent(_skinBrokenContentTransform, true);
        broken->SetLocalPosition(glm::vec3(0.0f));
        broken->SetLocalRotation(glm::quat(1, 0, 0, 0));
        broken->GetGameObject()->SetActive(true);
    }

    skin->Init();
    // The skin receives both the character's own colour and the config's; before Init there is no
    // config, and its own colour serves for both.
    skin->SetColor(_baseColor, _characterConfig != nullptr ? _characterConfig->BaseColor() : _baseColor);
    SetColorNickName(_baseColor);

    SetAnimatorEnabled(_characterAnim, true);

    // A bot's skin stays hidden until play starts; the player's shows. A bot that has started
    // playing within the delay (it has left RoundEnd) keeps the skin its start showed.
    Invoker::InvokeDelayed(
        this,
        [this, isPlayer] {
            // The state is read when the delay runs out, not when SetSkin was called. A bot still
            // in RoundEnd is switched on and straight off again, so it ends up hidden.
            SetObjectActive(_skinContentTransform, true);
            if (!isPlayer && _currentCharacterState == State::RoundEnd) SetObjectActive(_skinContentTransform, false);
        },
        SKIN_SHOW_DELAY_SECONDS);
}

void Character::SetColorNickName(const engine::Color& color) {
    if (_nameText != nullptr) _nameText->color = color;
}

void Character::UpdateScore(int score) {
    // The size follows the best score alone: while that stands, there is nothing to redo.
    if (score <= _countPop) return;
    // Stored before ChangeSize, which works out the size from this field.
    _countPop = score;
    ChangeSize();
}

void Character::ChangeSize() {
    const glm::vec3& baseSize = _characterConfig->BaseSize();
    const glm::vec3& maxSize = _characterConfig->MaxSize();
    const int popToUp = _characterConfig->PopToUp();
    // Whole steps only: with _popToUp at 2, a best score of 3 gives one step and 4 gives two. The
    // zero check prevents a division by zero, and a negative setting gives no positive steps,
    // which the clamp below turns into the base size.
    const int steps = popToUp == 0 ? 0 : _countPop / popToUp;

    glm::vec3 size;
    // Each step adds KoefUp of the way from base to maximum. With base 1, maximum 2 and KoefUp
    // 0.5, one step gives 1.5, two give 2.0, and three would give 2.5 but are held at 2.0. The min
    // and max put the bounds in order, as std::clamp requires.
    for (int axis = 0; axis < 3; ++axis) {
        const float grown = baseSize[axis] + (maxSize[axis] - baseSize[axis]) * static_cast<float>(steps) *
                                                 _characterConfig->KoefUp();
        size[axis] = std::clamp(grown, std::min(baseSize[axis], maxSize[axis]), std::max(baseSize[axis], maxSize[axis]));
    }
    if (glm::distance(size, _currentScale) <= SIZE_EPSILON) return;
    // Recorded before the tween ends, so it holds the target size and not the scale on screen.
    _currentScale = size;

    if (_indexCharacter == 0) {
        if (ScreenGame* screen = GUIController::Instance()->FoundScreen<ScreenGame>()) screen->ShowChant();
    }

    // The bounce's tweens run on this character's own transform and end with it.
    Bounce(size, [this] { OnPop.Invoke(_currentScale.y / _characterConfig->MaxSize().y); });
}

// Leaves _currentScale alone, so the body grows back only once a new best score gives a size
// different from the recorded one.
void Character::ResetSize() { Bounce(_characterConfig->BaseSize(), {}); }

void Character::Bounce(const glm::vec3& size, std::function<void()> atPeak) {
    // Tweens complete only while their target lives, so the transform is safe to hold here.
    engine::Transform* transform = GetTransform();
    // Without this, an earlier bounce would go on scaling the same transform alongside the new
    // one.
    engine::Tweens::Kill(static_cast<const engine::Object*>(transform));
    // A size of 1.5 swells to 1.65, shrinks to 1.2 and ends at 1.5, taking 1.5 seconds in all. The
    // lambdas copy `size`, because the caller's reference may be gone by the time a tween
    // completes.
    engine::Tweens::Scale(*transform, size * GROW_BOUNCE_SCALE, GROW_STEP_SECONDS)
        .OnComplete([transform, size, atPeak = std::move(atPeak)] {
            if (atPeak) atPeak();
            engine::Tweens::Scale(*transform, size * GROW_SETTLE_SCALE, GROW_STEP_SECONDS).OnComplete([transform, size] {
                engine::Tweens::Scale(*transform, size, GROW_STEP_SECONDS);
            });
        });
}

}  // namespace fidgo
