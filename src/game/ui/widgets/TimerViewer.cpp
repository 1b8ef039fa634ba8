/*
 * Shows the level's remaining time as an eased value. Init sets the full time and subscribes,
 * OnTimerChange only moves the goal, and UpdateTimer takes the step and writes the label.
 */
#include "game/ui/widgets/TimerViewer.h"

#include "game/match/FidgoGame.h"
#include "game/match/LevelController.h"
#include "game/ui/framework/StringParser.h"

namespace fidgo {

void TimerViewer::Write(float time) {
    engine::Text* label = _timerText.Get();
    if (label == nullptr) return;
    const std::string text = StringParser::GetTimeString(time, true);
    if (label->GetText() != text) label->SetText(text);
}

void TimerViewer::Init() {
    FidgoGame* game = FidgoGame::Existing();
    // With no match or no level the label stays as it is and nothing is subscribed, which leaves
    // OnDestroy nothing to remove.
    if (LevelController* level = game != nullptr ? game->LevelController() : nullptr) Init(*level);
}

void TimerViewer::Init(LevelController& levelController) {
    smoothFloatChanger.Init(static_cast<float>(levelController.CurrentLevelData().TimeLevel()));
    Write(smoothFloatChanger.CurValue());
    _levelController.Reset(&levelController);
    levelController.AddTimerListener(this);
}

void TimerViewer::OnTimerChange(float time, float /*needTime*/) { smoothFloatChanger.SetNewValue(time); }

void TimerViewer::UpdateTimer() {
    if (smoothFloatChanger.UpdateValue()) Write(smoothFloatChanger.CurValue());
}

void TimerViewer::OnDestroy() {
    // The controller may be destroyed before this label, so it is reached through the reference
    // kept by Init.
    if (LevelController* level = _levelController.Get()) level->RemoveTimerListener(this);
    _levelController.Reset();
}

}  // namespace fidgo
