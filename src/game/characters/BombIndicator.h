#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace fidgo {

// A second meter display of the ultimate's family, driven by a value in 0..1: a disc inside a
// back ring.
class BombIndicator : public engine::Component {
public:
    float _minScale = 0.0f;
    float _baseScale = 1.0f;
    engine::Ref<engine::Transform> _back;
    engine::Ref<engine::Transform> _indicator;

    // The ring at `baseScale`, the disc at rest.
    void Init(float baseScale);
    // The disc's scale is (ring − rest) × value, kept within rest..ring; `completeEvent` hides it.
    void UpdateSize(float value, bool completeEvent);

    float MaxScale() const { return _maxScale; }
    float Value() const { return _value; }

private:
    float _maxScale = 1.0f;
    float _value = 0.0f;
};

}  // namespace fidgo
