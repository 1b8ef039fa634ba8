#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/profile/IMoneyListener.h"
#include "game/ui/framework/SmoothInt64Changer.h"

namespace fidgo {

// The money label of a screen, in the short money format: it listens to the profile's money and
// counts toward every change (or jumps to it with _isFastCounter). The owning screen calls
// Init when created, UpdateMoney every frame and OnDestroy when destroyed.
class MoneyViewer : public IMoneyListener {
public:
    engine::Ref<engine::Text> moneyText;
    bool _isFastCounter = false;
    // Played when the label starts counting up to a gain.
    engine::AudioClip _countAudioClip;

    engine::Text* MoneyText() const { return moneyText.Get(); }
    std::int64_t ShownMoney() const { return smoothIntChanger.CurValue(); }

    void Init();
    void UpdateMoney();
    void OnMoneyChange(std::int64_t newMoney, std::int64_t oldMoney) override;
    void OnDestroy();

private:
    void Write(std::int64_t money);

    SmoothInt64Changer smoothIntChanger;
};

}  // namespace fidgo
