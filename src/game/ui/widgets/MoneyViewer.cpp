/*
 * Keeps a label in step with the profile's money. A change sets a new goal in smoothIntChanger,
 * and UpdateMoney moves the shown value toward it and writes the label.
 */
#include "game/ui/widgets/MoneyViewer.h"

#include "game/profile/DataManager.h"
#include "game/ui/framework/StringParser.h"
#include "game/ui/framework/UiSound.h"

namespace fidgo {

void MoneyViewer::Write(std::int64_t money) {
    engine::Text* label = moneyText.Get();
    if (label == nullptr) return;
    const std::string text = StringParser::GetShortMoneyFormat(money);
    // Different amounts can share one short text, so the label is touched only when the text
    // differs.
    if (label->GetText() != text) label->SetText(text);
}

void MoneyViewer::Init() {
    DataManager* data = DataManager::Instance();
    smoothIntChanger.Init(data->Money());
    Write(smoothIntChanger.CurValue());
    data->AddMoneyListener(this);
}

void MoneyViewer::UpdateMoney() {
    if (smoothIntChanger.UpdateValue()) Write(smoothIntChanger.CurValue());
}

void MoneyViewer::OnMoneyChange(std::int64_t newMoney, std::int64_t /*oldMoney*/) {
    if (_isFastCounter) {
        smoothIntChanger.Init(newMoney);
        Write(newMoney);
    } else {
        // Compared with the value on screen, not the previous balance, because the label may still
        // be counting.
        if (newMoney > smoothIntChanger.CurValue()) UiSound::Play(_countAudioClip);
        smoothIntChanger.SetNewValue(newMoney);
    }
}

void MoneyViewer::OnDestroy() {
    if (DataManager::IsAwake()) DataManager::Instance()->RemoveMoneyListener(this);
}

}  // namespace fidgo
