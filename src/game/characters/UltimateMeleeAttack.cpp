#include "game/characters/UltimateMeleeAttack.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Invoker.h"

namespace fidgo {

void UltimateMeleeAttack::StartUltimate(float duration, std::function<void()> OnEnd) {
    // A move started over a running one replaces it: two routines would both empty the meter
    // and the first would leave its loop playing.
    if (_ultimateRoutine != 0) {
        StopRoutine(_ultimateRoutine);
        _ultimateRoutine = 0;
        EndMove();
    }
    UltimateAttack::StartUltimate(duration, std::move(OnEnd));
    _ultimateRoutine = StartRoutine(UltimateRoutine());
}

engine::Routine UltimateMeleeAttack::UltimateRoutine() {
    float remaining = _baseDuration;
    co_await engine::EndOfFrame();
    if (_indicator) _indicator->UpdateSize(100.0f, true);
    if (_specialAttackAudioClip.IsSet()) {
        engine::SoundPlayer& sound = engine::SoundPlayer::Get();
        _indexSoundSpecialAttack = sound.PlaySoundLooped(_specialAttackAudioClip);
        sound.Pause(_indexSoundSpecialAttack);
        // A move broken off or over by then has set the id to -1: nothing is resumed.
        Invoker::InvokeDelayed(
            this,
            [this] {
                if (_indexSoundSpecialAttack != -1) engine::SoundPlayer::Get().Resume(_indexSoundSpecialAttack);
            },
            SOUND_RESUME_DELAY);
    }
    while (remaining > 0 || _isInfinity) {
        remaining -= engine::Time::DeltaTime();
        co_await engine::EndOfFrame();
    }
    _ultimateRoutine = 0;
    EndMove();
    if (_onEnd) {
        // Cleared before it runs: the end call may start the next move.
        auto onEnd = std::move(_onEnd);
        _onEnd = nullptr;
        onEnd();
    }
}

void UltimateMeleeAttack::BreakUltimate() {
    engine::Log::Error("Stop ULTIMATE");
    if (_ultimateRoutine == 0) return;
    StopRoutine(_ultimateRoutine);
    _ultimateRoutine = 0;
    EndMove();
}

void UltimateMeleeAttack::EndMove() {
    _charge = 0.0f;
    if (_indicator) _indicator->ResetIndicator();
    if (_specialAttackAudioClip.IsSet() && _indexSoundSpecialAttack != -1) {
        engine::SoundPlayer::Get().Stop(_indexSoundSpecialAttack);
        _indexSoundSpecialAttack = -1;
    }
}

}  // namespace fidgo
