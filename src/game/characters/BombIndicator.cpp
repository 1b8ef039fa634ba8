#include "game/characters/BombIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace fidgo {

void BombIndicator::Init(float baseScale) {
    _maxScale = baseScale;
    if (_back) _back->SetLocalScale(glm::vec3(baseScale));
    if (_indicator) _indicator->SetLocalScale(glm::vec3(_minScale));
    _value = 0.0f;
}

void BombIndicator::UpdateSize(float value, bool completeEvent) {
    _value = value;
    if (!_indicator) return;
    // Data with a ring smaller than the rest size swaps the bounds instead of breaking the clamp.
    const float low = std::min(_minScale, _maxScale);
    const float high = std::max(_minScale, _maxScale);
    const float scale = std::clamp((_maxScale - _minScale) * value, low, high);
    _indicator->SetLocalScale(glm::vec3(scale));
    if (completeEvent) _indicator->GetGameObject()->SetActive(false);
}

}  // namespace fidgo
