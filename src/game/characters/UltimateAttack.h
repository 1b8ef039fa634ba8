#pragma once

#include <functional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/UltimateIndicator.h"

namespace fidgo {

// The ultimate attack's charge meter (0..100) and the data its moves share. Nothing in the game
// charges it or starts a move yet; a move (UltimateMeleeAttack) empties the meter when it ends.
// In its first frame the component disables itself, as it needs no frame of its own; its
// operations work all the same.
class UltimateAttack : public engine::Component {
public:
    engine::Ref<UltimateIndicator> _indicator;
    // Looped while a move runs (the game's clip is SoundNames::ULTIMATE_LOOP); none for a silent
    // move.
    engine::AudioClip _specialAttackAudioClip;

    // The amount AddCharge() adds.
    void Init(float baseAddcharge) { _baseAddcharge = baseAddcharge; }
    // The meter goes up by the base amount, or by `value`, within 0..100, and the indicator
    // shows it. A full meter gives no signal of its own.
    void AddCharge() { AddCharge(_baseAddcharge); }
    void AddCharge(float value);
    // A move that never ends by itself: the meter full, shown without the burst. Never undone.
    void StartInfinityUltimate();

    // Keeps the move's length and the call for its end; the move itself is a subclass's.
    virtual void StartUltimate(float duration, std::function<void()> OnEnd);
    // Ends a running move without its end call; nothing here.
    virtual void BreakUltimate() {}

    float Charge() const { return _charge; }
    bool IsInfinity() const { return _isInfinity; }
    // The special-attack loop's sound id; -1 when none plays.
    int IndexSoundSpecialAttack() const { return _indexSoundSpecialAttack; }

protected:
    void Start() override;

    int _indexSoundSpecialAttack = -1;
    float _baseDuration = 0.0f;
    std::function<void()> _onEnd;
    float _charge = 0.0f;
    float _baseAddcharge = 0.0f;
    bool _isInfinity = false;
};

}  // namespace fidgo
