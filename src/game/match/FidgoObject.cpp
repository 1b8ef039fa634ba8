#include "game/match/FidgoObject.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraController.h"
#include "game/core/Invoker.h"
#include "game/match/FidgoGame.h"
#include "game/match/LocationPart.h"
#include "game/services/VibrationManager.h"

namespace fidgo {
namespace {

long g_pops = 0;
long g_ownerChanges = 0;
constexpr float DOME_TWEEN_SECONDS = 0.2f;
constexpr float LOWERED_HEIGHT = 0.2f;

}  // namespace

engine::Event<FidgoObject&, const engine::Color&, bool>& FidgoObject::Popped() {
    static engine::Event<FidgoObject&, const engine::Color&, bool> event;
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
                        engine::Transform* bubbleOnTransform, std::vector<engine::AudioClip> popSounds) {
    _meshRenderer = meshRenderer;
    _fidgoMaterial = std::move(fidgoMaterial);
    _bubbleOnTransform = bubbleOnTransform;
    _buttonsClickAudioClip = std::move(popSounds);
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
        if (MaterialBaseName(copy->GetName()) != _fidgoMaterial->GetName()) continue;
        _newCharacterMaterial = copy;
        copy->SetColor(engine::Material::COLOR, color);
    }
}

void FidgoObject::ChangeState(bool isOn) {
    if (_bubbleOnTransform == nullptr) return;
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
    _canPop = false;
    ChangeState(false);
    if (_resetTime > 0) {
        Invoker::InvokeDelayed(this, [this] { Restore(); }, _resetTime);
    }
    if (attackInfo.CharacterId() == _ownerObject) {
        Popped().Invoke(*this, attackInfo.AttackColor(), false);
        return std::nullopt;
    }

    if (_newCharacterMaterial) _newCharacterMaterial->SetColor(engine::Material::COLOR, attackInfo.AttackColor());
    _ownerObject = attackInfo.CharacterId();
    ++g_ownerChanges;
    OnPopAction.Invoke();

    if (!_buttonsClickAudioClip.empty()) {
        FidgoGame* game = FidgoGame::Instance();
        CameraController* camera = game ? game->CameraController() : nullptr;
        if (camera != nullptr && camera->CheckInCameraFrustum(GetTransform()->GetPosition())) {
            const int index = SoundChoices().Range(0, static_cast<int>(_buttonsClickAudioClip.size()));
            engine::SoundPlayer::Get().PlaySound(_buttonsClickAudioClip[static_cast<std::size_t>(index)]);
        }
    }
    if (attackInfo.CharacterId() == 0) VibrationManager::Instance()->Vibrate();
    Popped().Invoke(*this, attackInfo.AttackColor(), true);
    return std::nullopt;
}

}  // namespace fidgo
