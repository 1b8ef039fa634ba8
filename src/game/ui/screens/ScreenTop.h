#pragma once

#include "game/ui/framework/GUIScreen.h"
#include "game/ui/widgets/MoneyViewer.h"

namespace fidgo {

// The top bar with the money counter, which counts toward every change of the money.
class ScreenTop : public GUIScreen {
public:
    MoneyViewer _moneyViewer;

protected:
    void Awake() override { _moneyViewer.Init(); }
    void Update() override { _moneyViewer.UpdateMoney(); }
    void OnDestroy() override { _moneyViewer.OnDestroy(); }
};

}  // namespace fidgo
