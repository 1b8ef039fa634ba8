#pragma once

#include "engine/core/Routine.h"
#include "game/characters/UltimateAttack.h"

namespace fidgo {

// The timed ultimate move. Starting it shows the full meter with the burst at the end of that
// frame and runs its loop sound (held back for its first 0.6 s of real time); it lasts
// `duration` seconds of game time, or for ever in infinity mode. At its end the meter is
// emptied, the indicator reset, the loop stopped and the end call run once. A break does the
// same without the end call.
class UltimateMeleeAttack : public UltimateAttack {
public:
    static constexpr float SOUND_RESUME_DELAY = 0.6f;

    void StartUltimate(float duration, std::function<void()> OnEnd) override;
    void BreakUltimate() override;

    bool IsRunning() const { return _ultimateRoutine != 0; }

private:
    engine::Routine UltimateRoutine();
    // The meter emptied, the indicator reset, the loop stopped.
    void EndMove();

    engine::RoutineId _ultimateRoutine = 0;
};

}  // namespace fidgo
