#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace fidgo {

// Tints a particle effect of the ultimate's family with a character's colour.
class BloodColorEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;

    // The effect's start colour takes the red, green and blue of `color` and keeps its own alpha.
    void SetColor(const engine::Color& color);
};

}  // namespace fidgo
