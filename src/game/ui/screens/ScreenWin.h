#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/widgets/AppearObject.h"

namespace fidgo {

// The win screen: the level's reward, collected as it is or tripled for a rewarded video. Its
// showing counts the level as won: the profile's level goes up and the completion is logged.
class ScreenWin : public GUIScreen {
public:
    static constexpr const char* VIDEO_FAILED_KEY = "video_failed";
    static constexpr const char* VIDEO_SKIPPED_KEY = "video_skipped";
    static constexpr int REWARD_FACTOR = 3;

    engine::Ref<engine::Text> _addMoneyText;
    engine::Ref<engine::Text> _doubleAddMoneyText;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Button> _nextLevelButton;
    engine::Ref<engine::Button> _doubleRewardMoneyButton;
    std::string _keyTitleWin = "title_win";
    engine::Ref<AppearObject> _titleAppearObject;
    engine::Ref<AppearObject> _placeAppearObject;
    engine::Ref<engine::CanvasGroup> _buttonCanvasGroup;
    engine::Ref<engine::CanvasGroup> _doublRewardCanvasGroup;
    engine::AudioClip _buttonClickAudioClip;
    engine::AudioClip _showAudioClip;

    void Init(int reward);
    int Reward() const { return _reward; }

    // Pays the reward and goes on to the next level.
    void Nextlevel();
    // Asks for a rewarded video: watched, it pays three times the reward and goes on; failed or
    // skipped, a toast says so and the screen stays.
    void DoubleReward();

protected:
    void Awake() override;
    void OnShow() override;

private:
    engine::Routine AppearRoutine();
    // Pays once: a second payout (a late video result, a second press) is ignored.
    void Collect(int money);

    int _reward = 0;
    bool _collected = false;
};

}  // namespace fidgo
