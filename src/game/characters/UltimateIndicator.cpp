/*
 * Turns a meter value into the scale of a disc inside a ring. Both UpdateSize overloads rely on
 * _value and _maxScale, so either can redraw the disc from what the other left.
 */
#include "game/characters/UltimateIndicator.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/GameObject.h"

namespace fidgo {
namespace {

void SetUniformScale(const engine::Ref<engine::Transform>& transform, float scale) {
    if (transform) transform->SetLocalScale(glm::vec3(scale));
}

void SetShown(const engine::Component* component, bool shown) {
    if (component != nullptr) component->GetGameObject()->SetActive(shown);
}

}  // namespace

void UltimateIndicator::SetStartSize() {
    // Drops any growth the ring was given by UpdateSize(float).
    _maxScale = _baseScale;
    SetUniformScale(_back, _baseScale);
    SetUniformScale(_indicator, _minScale);
    _value = 0.0f;
}

void UltimateIndicator::UpdateSize(float value, bool completeEvent) {
    _value = value;
    // With a rest scale of 0 and a ring of 2, the value 50 gives 2 / 100 * 50 = 1.
    SetUniformScale(_indicator, (_maxScale - _minScale) / 100.0f * value);
    if (!completeEvent) return;
    if (_chargeComplete) {
        SetShown(_chargeComplete.Get(), true);
        _chargeComplete->Play();
    }
    // The disc stays hidden until ResetIndicator, even when no burst is set.
    SetShown(_indicator.Get(), false);
    if (_completeChargeSound.IsSet()) engine::SoundPlayer::Get().PlaySound(_completeChargeSound);
}

void UltimateIndicator::UpdateSize(float scale) {
    _maxScale = _baseScale + scale;
    SetUniformScale(_indicator, _value * (_baseScale + scale - _minScale) / 100.0f);
    SetUniformScale(_back, _maxScale);
}

void UltimateIndicator::ResetIndicator() {
    SetShown(_indicator.Get(), true);
    if (_chargeComplete) {
        _chargeComplete->Stop();
        SetShown(_chargeComplete.Get(), false);
    }
    SetStartSize();
}

}  // namespace fidgo
