/*
 * Runs a bubble through its cycle: raised and poppable, popped and lowered, then raised again
 * after the reset time. Setup supplies the renderer, material, dome and sounds; Init then sets the
 * reset time and start colour and opens the bubble for pops. A hit enters through GetDamage, which
 * lowers the dome, schedules Restore and, when the popper is not the owner, changes colour and
 * owner before the recount, the sounds and the Popped event. That event, the pop counters and the
 * sound stream are static, so all bubbles share them.
 */
#include "game/match/FidgoObject.h"

#include <glm/geometric.hpp>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/Invoker.h"
#include "game/match/FidgoGame.h"
#include "game/match/LocationPart.h"
#include "game/services/VibrationManager.h"

namespace fidgo {
namespace {

// g_pops counts each accepted pop, g_ownerChanges only those by a character other than the owner,
// so the second never exceeds the first.
long g_pops = 0;
long g_ownerChanges = 0;
constexpr float DOME_TWEEN_SECONDS = 0.2f;
constexpr float LOWERED_HEIGHT = 0.2f;
constexpr int PLAYER_INDEX = 0;

}  // namespace

engine::Event<FidgoObject&, const FidgoObject::Pop&>& FidgoObject::Popped() {
    static engine::Event<FidgoObject&, const Pop&> event;
    return event;
}

engine::RandomStream& FidgoObject::SoundChoices() {
    // Which pop sound plays depends on what is on screen: it has its own stream so that the
    // camera's framing never changes the match's sequence of draws.
    static engine::RandomStream stream(0x5F0D1D5ull);
    return stream;
}

long FidgoObject::PopCount() { return g_pops; }
long FidgoObject::OwnerChangeCount() { return g_ownerChanges; }
void FidgoObject::ResetCounters() {
    g_pops = 0;
    g_ownerChanges = 0;
}

void FidgoObject::Setup(engine::Renderer* meshRenderer, std::shared_ptr<engine::Material> fidgoMaterial,
                        engine::Transform* bubbleOnTransform, std::vector<engine::AudioClip> popSounds,
                        engine::AudioClip stealSound) {
    _meshRenderer = meshRenderer;
    _fidgoMaterial = std::move(fidgoMaterial);
    _bubbleOnTransform = bubbleOnTransform;
    _buttonsClickAudioClip = std::move(popSounds);
    _stealAudioClip = std::move(stealSound);
}

void FidgoObject::Init(std::function<void()> recalculateScore, float timeReset, const engine::Color& startColor) {
    if (recalculateScore) OnPopAction.Add(std::move(recalculateScore));
    Prepare(timeReset, startColor);
}

void FidgoObject::Init(const engine::Object* owner, std::function<void()> recalculateScore, float timeReset,
                       const engine::Color& startColor) {
    if (recalculateScore) OnPopAction.Add(owner, std::move(recalculateScore));
    Prepare(timeReset, startColor);
}

// Setup has to come first: without the renderer, material or dome, SetSetColor and ChangeState
// return early and the bubble becomes poppable without showing it.
void FidgoObject::Prepare(float timeReset, const engine::Color& startColor) {
    _startColor = startColor;
    _resetTime = timeReset;
    SetSetColor(startColor);
    _canPop = true;
    ChangeState(true);
}

void FidgoObject::SetSetColor(const engine::Color& color) {
    if (_meshRenderer == nullptr || !_fidgoMaterial) return;
    for (const auto& copy : _meshRenderer->GetMaterials()) {
        // The renderer's copies carry a suffix in their names, so base names are compared. The
        // matching copy is kept because GetDamage recolours it directly on a change of owner.
        if (MaterialBaseName(copy->GetName()) != _fidgoMaterial->GetName()) continue;
        _newCharacterMaterial = copy;
        copy->SetColor(engine::Material::COLOR, color);
    }
}

void FidgoObject::ChangeState(bool isOn) {
    if (_bubbleOnTransform == nullptr) return;
    // With a reset time below 0.2 s, Restore comes while the dome is still sinking, so the running
    // tween is ended before the opposite one starts.
    engine::Tweens::Kill(_bubbleOnTransform);
    engine::Tweens::Scale(*_bubbleOnTransform, isOn ? glm::vec3(1) : glm::vec3(1, LOWERED_HEIGHT, 1), DOME_TWEEN_SECONDS);
}

void FidgoObject::Restore() {
    _canPop = true;
    ChangeState(true);
}

std::optional<InfoDamage> FidgoObject::GetDamage(const InfoAttack& attackInfo) {
    if (!_canPop) return std::nullopt;
    ++g_pops;
    // Cleared before any listener runs, so a hit delivered from inside one is refused.
    _canPop = false;
    ChangeState(false);
    // With a reset time of 0 or less nothing is scheduled, and the bubble stays down until Prepare
    // runs again.
    if (_resetTime > 0) {
        Invoker::InvokeDelayed(this, [this] { Restore(); }, _resetTime);
    }
    // An owner popping its own bubble lowers it and counts as a pop, but causes no recount, sound
    // or vibration.
    if (attackInfo.CharacterId() == _ownerObject) {
        Popped().Invoke(*this, Pop{attackInfo.AttackColor(), _ownerObject, _ownerObject});
        return std::nullopt;
    }

    if (_newCharacterMaterial) _newCharacterMaterial->SetColor(engine::Material::COLOR, attackInfo.AttackColor());
    const int previousOwner = _ownerObject;
    // Set before OnPopAction, because a recount reads OwnerObject. When character 2 pops a free
    // bubble, the recount already sees 2, and Popped carries owner 2 with previous owner -1.
    _ownerObject = attackInfo.CharacterId();
    ++g_ownerChanges;
    OnPopAction.Invoke();

    PlayOwnerSounds(previousOwner, _ownerObject);
    if (attackInfo.CharacterId() == PLAYER_INDEX) VibrationManager::Instance()->Vibrate();
    Popped().Invoke(*this, Pop{attackInfo.AttackColor(), _ownerObject, previousOwner});
    return std::nullopt;
}

// The arena is silent until play starts: the characters settling on their spawn points behind
// the menu pop bubbles too. Nothing here draws from the match's random stream.
void FidgoObject::PlayOwnerSounds(int previousOwner, int newOwner) {
    if (!GameManager::IsAwake() || GameManager::Instance()->CurrentStateGame() != StateGameEnum::Game) return;
    if (!FidgoGame::IsAwake()) return;
    FidgoGame* game = FidgoGame::Instance();
    fidgo::CameraController* camera = game->CameraController();
    if (camera == nullptr) return;
    const glm::vec3 position = GetTransform()->GetPosition();
    const float distance =
        camera->GetCamera() != nullptr ? glm::distance(position, camera->GetCamera()->GetTransform()->GetPosition()) : 0.0f;
    const BubbleSounds::Plan plan = game->BubbleSounds().OwnerChanged(previousOwner, newOwner, camera->CheckInCameraFrustum(position),
                                                          distance, engine::Time::RealtimeAsDouble());
    engine::SoundPlayer& sounds = engine::SoundPlayer::Get();
    if (plan.pop.play && !_buttonsClickAudioClip.empty()) {
        const int index = SoundChoices().Range(0, static_cast<int>(_buttonsClickAudioClip.size()));
        sounds.PlaySound(_buttonsClickAudioClip[static_cast<std::size_t>(index)], plan.pop.volume, plan.pop.pitch);
    }
    if (plan.steal.play && _stealAudioClip.IsSet()) sounds.PlaySound(_stealAudioClip, plan.steal.volume, plan.steal.pitch);
}

}  // namespace fidgo
