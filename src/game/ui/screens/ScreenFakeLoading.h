#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/GUIScreen.h"

namespace fidgo {

// The timed loading screen shown while the menu starts: it runs its start action at once, fills
// its bar from the start value over the fake time, runs its end action and hides itself 0.1 s of
// real time later.
class ScreenFakeLoading : public GUIScreen {
public:
    using Action = std::function<void()>;

    void Init(float fakeTimeValue, float startSliderValue, Action startFakeAction, Action endFakeAction);
    // Runs the fake load without showing the screen.
    void Init(Action endFakeAction);

    float Progress() const { return _progress; }

    std::vector<engine::Ref<engine::Image>> _bubbleItems;
    float _fakeTimeValue = 1.5f;
    float _startSliderValue = 0.2f;

private:
    engine::Routine Load();
    void ShowProgress(float value);

    Action _fakeEndAction;
    Action _startFakeAction;
    engine::RoutineId _loadRoutine = 0;
    float _progress = 0;
};

}  // namespace fidgo
