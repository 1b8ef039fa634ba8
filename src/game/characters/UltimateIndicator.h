#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace fidgo {

// The ultimate's meter, shown as a disc growing inside a back ring, with a burst of particles
// when the move starts. Meter values run 0..100.
class UltimateIndicator : public engine::Component {
public:
    // The disc's scale at rest and the ring's scale, from the game's data.
    float _minScale = 0.0f;
    float _baseScale = 1.0f;
    engine::Ref<engine::Transform> _back;
    engine::Ref<engine::Transform> _indicator;
    engine::Ref<engine::ParticleSystem> _chargeComplete;
    engine::AudioClip _completeChargeSound;

    void Init() { SetStartSize(); }
    // The disc shows `value`: its scale is (ring − rest) ÷ 100 × value. With `completeEvent` the
    // burst is shown and played, its sound played, and the disc hidden.
    void UpdateSize(float value, bool completeEvent);
    // The ring grows by `scale` over its base size; the disc keeps showing the last value.
    void UpdateSize(float scale);
    // The disc back, the burst hidden and stopped, the sizes at rest.
    void ResetIndicator();

    float MaxScale() const { return _maxScale; }
    float Value() const { return _value; }

private:
    void SetStartSize();

    float _maxScale = 1.0f;
    float _value = 0.0f;
};

}  // namespace fidgo
