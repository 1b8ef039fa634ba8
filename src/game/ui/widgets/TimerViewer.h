#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/match/ITimerListener.h"
#include "game/ui/framework/SmoothFloatChanger.h"

namespace fidgo {

class LevelController;

// The level timer's label: it listens to the level timer and eases the shown time toward the
// time left by a fifteenth of the gap per frame, in minutes and seconds, and in seconds and
// hundredths in the last ten seconds. The HUD calls Init when shown, UpdateTimer every frame
// and OnDestroy when destroyed.
class TimerViewer : public ITimerListener {
public:
    engine::Ref<engine::Text> _timerText;

    // Starts at the current level's full time and listens to the match's level controller.
    void Init();
    void Init(LevelController& levelController);
    void UpdateTimer();
    void OnTimerChange(float time, float needTime) override;
    void OnDestroy();

    float ShownTime() const { return smoothFloatChanger.CurValue(); }

private:
    void Write(float time);

    SmoothFloatChanger smoothFloatChanger;
    engine::Ref<LevelController> _levelController;
};

}  // namespace fidgo
