#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/IChangeState.h"
#include "game/match/IDamageReceiver.h"
#include "game/match/InfoDamage.h"
#include "game/match/LevelController.h"

namespace engine {
class Collider;
class Rigidbody;
class Text;
}  // namespace engine

namespace fidgo {

class CharacterAnim;
class CharacterConfig;
class CharacterInput;
class CharacterJump;
class CharacterMove;
class GroundChecker;
class Push;
class Skin;

// What the player's character and the bots share: index, colour, nickname label, skin, state,
// the companion components, and growth with the best score.
class Character : public engine::Component, public IChangeState, public IDamageReceiver {
public:
    enum class State : int {
        None = 0,
        Move = 1,
        Jump = 2,
        Chase = 3,
        RoundEnd = 4,
        Fail = 5,
        Win = 6,
        Death = 7,
        Push = 8,
    };

    // Raised while the character grows, with its height as a fraction of its largest height.
    engine::Event<float> OnPop;

    // IChangeState and IDamageReceiver.
    void OnChangeState(StateGameEnum newState) override;
    fidgo::TypeObject GetTypeObject() override;
    std::optional<InfoDamage> GetDamage(const InfoAttack& attackInfo) override;
    engine::Transform* Transform() override { return GetTransform(); }
    // The skin's holder, which the skin's parts hang from (what hides when the body hides).
    engine::Transform* SkinContent() const { return _skinContentTransform; }
    bool IsDead() override { return false; }
    void UpdateDistance(float distance, IDamageReceiver* otherReceiver) override;
    // A character ignores the distance feed unless a kind of character listens to it.
    bool HearsDistances() const override { return false; }

    virtual void Init(const CharacterConfig* characterConfig, int indexCharacter);
    void SetNameAndCounty(const std::string& name);
    virtual void OnPause() {}
    virtual void OnContinue() {}
    // Play begins for a bot (AI forwards it to AI::StartGame).
    virtual void StartPlay() {}

    // Wears a copy of a skin template; a bot's stays hidden until play starts.
    void SetSkin(const std::string& skinTemplate, bool isPlayer);
    void SetColorNickName(const engine::Color& color);
    // Back to the base size with a bounce; the best score and the grown size stay recorded.
    void ResetSize();

    const engine::Color& BaseColor() const { return _baseColor; }
    void SetBaseColor(const engine::Color& color) { _baseColor = color; }
    int IndexCharacter() const { return _indexCharacter; }
    // The mark its bubbles carry where owners' patterns show (OwnerLookDeal).
    int OwnerPattern() const { return _ownerPattern; }
    void SetIndexCharacter(int index) { _indexCharacter = index; }
    State CurrentCharacterState() const { return _currentCharacterState; }
    int CountPop() const { return _countPop; }
    const glm::vec3& CurrentScale() const { return _currentScale; }
    // Half the body's width as it stands (it grows with the character); 0 without a body.
    float BodyRadius() const;
    // Jumps taken this match.
    int JumpCount() const { return _jumpCount; }
    // Whether the character has fallen off the platform.
    bool Fell() const { return _fell; }
    // Whether the character is trying to get somewhere: steered while it may walk, or (a bot)
    // walking toward a destination.
    virtual bool WantsToMove() const { return false; }
    fidgo::Skin* Skin() const { return _skin.Get(); }
    engine::Text* NameText() const { return _nameText; }
    // A fallen body takes its name out of the sky; a body hidden from the win close-up, too.
    void ShowLabel(bool show);
    const CharacterConfig* Config() const { return _characterConfig; }
    GroundChecker* GetGroundChecker() const { return _groundChecker; }
    engine::Rigidbody* GetRigidbody() const { return _rigidbody; }
    CharacterAnim* GetAnim() const { return _characterAnim; }

    // The template's wiring of the companion parts, set by the character templates.
    struct Parts {
        engine::Transform* nameTransform = nullptr;
        engine::Text* nameText = nullptr;
        engine::Transform* skinContentTransform = nullptr;
        engine::Transform* skinBrokenContentTransform = nullptr;
        InfoDamage infoObject;
        engine::Collider* mainCollider = nullptr;
        CharacterInput* characterInput = nullptr;
        CharacterMove* characterMove = nullptr;
        CharacterJump* characterJump = nullptr;
        CharacterAnim* characterAnim = nullptr;
        fidgo::Push* push = nullptr;
        engine::Rigidbody* rigidbody = nullptr;
        GroundChecker* groundChecker = nullptr;
    };
    void SetParts(const Parts& parts);

protected:
    void OnDestroy() override;

    void InitParameter();
    virtual void OnMove();
    virtual void OnIdle();
    virtual void EndGame(bool isWin);
    virtual void EffectHit() {}
    // This character's score after a count; the size follows the best score.
    virtual void UpdateScore(int score);
    virtual void ChangeSize();
    // Turns the nickname label to face the main camera.
    void FaceLabelToCamera();
    // Stops the transform's running size tweens, then scales to size x 1.1, x 0.8 and x 1 over
    // 0.5 s each; `atPeak` runs between the first and the second.
    void Bounce(const glm::vec3& size, std::function<void()> atPeak);

    engine::Transform* _nameTransform = nullptr;
    engine::Text* _nameText = nullptr;
    engine::Transform* _skinContentTransform = nullptr;
    engine::Transform* _skinBrokenContentTransform = nullptr;
    InfoDamage _infoObject;
    engine::Collider* _mainCollider = nullptr;
    float _frontForce = 0;
    float _sideForce = 0;
    float _faceToFaceForce = 0;
    CharacterInput* _characterInput = nullptr;
    CharacterMove* _characterMove = nullptr;
    CharacterJump* _characterJump = nullptr;
    CharacterAnim* _characterAnim = nullptr;
    fidgo::Push* _push = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    GroundChecker* _groundChecker = nullptr;
    State _currentCharacterState = State::None;
    const CharacterConfig* _characterConfig = nullptr;
    engine::Ref<fidgo::Skin> _skin;
    int _countPop = 0;
    int _jumpCount = 0;
    bool _fell = false;
    glm::vec3 _currentScale{1.0f};
    engine::Color _baseColor;
    int _indexCharacter = 0;
    int _ownerPattern = 0;
};

}  // namespace fidgo
