/*
 * Recolours the linked particle system through its start colour, and does nothing when none is
 * linked.
 */
#include "game/characters/BloodColorEffect.h"

namespace fidgo {

void BloodColorEffect::SetColor(const engine::Color& color) {
    if (!_particleSystem) return;
    const float alpha = _particleSystem->startColor.a;
    _particleSystem->startColor = engine::Color{color.r, color.g, color.b, alpha};
}

}  // namespace fidgo
