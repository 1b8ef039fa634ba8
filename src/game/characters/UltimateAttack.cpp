/*
 * Keeps the charge within 0..100 and passes changes on to the indicator when there is one;
 * starting a move here just stores its length and end call.
 */
#include "game/characters/UltimateAttack.h"

#include <algorithm>

namespace fidgo {

void UltimateAttack::Start() {
    SetEnabled(false);
    _indexSoundSpecialAttack = -1;
}

void UltimateAttack::AddCharge(float value) {
    // From 95, adding 10 gives 100.
    _charge = std::clamp(_charge + value, 0.0f, 100.0f);
    if (_indicator) _indicator->UpdateSize(_charge, false);
}

void UltimateAttack::StartInfinityUltimate() {
    _isInfinity = true;
    _charge = 100.0f;
    if (_indicator) _indicator->UpdateSize(_charge, false);
}

void UltimateAttack::StartUltimate(float duration, std::function<void()> OnEnd) {
    _baseDuration = duration;
    _onEnd = std::move(OnEnd);
}

}  // namespace fidgo
