/*
 * Turns one button press into one callback followed by the close callback. Awake wires the buttons
 * once, Init stores a request's callbacks, and Press looks them up only at the click, so the same
 * panel can serve one request after another. `close` doubles as the mark of a waiting request.
 */
#include "game/services/FakeAdsPanel.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace fidgo {

void FakeAdsPanel::Awake() {
    if (engine::Button* button = CloseButton.Get()) button->onClick.Add(this, [this] { Press(&FakeAdsPanel::finishAction); });
    if (engine::Button* button = SkippButton.Get()) button->onClick.Add(this, [this] { Press(&FakeAdsPanel::skippAction); });
    if (engine::Button* button = CancelButton.Get()) button->onClick.Add(this, [this] { Press(&FakeAdsPanel::cancelAction); });
}

void FakeAdsPanel::Init(const std::string& message, Action finish, Action cancel, Action skipp, Action closeAction) {
    if (engine::Text* text = fakeAdevertText.Get()) text->SetText(message);
    finishAction = std::move(finish);
    cancelAction = std::move(cancel);
    skippAction = std::move(skipp);
    close = std::move(closeAction);
    if (engine::Button* button = CancelButton.Get()) button->GetGameObject()->SetActive(static_cast<bool>(cancelAction));
    if (engine::Button* button = SkippButton.Get()) button->GetGameObject()->SetActive(static_cast<bool>(skippAction));
}

void FakeAdsPanel::Press(Action FakeAdsPanel::*chosen) {
    // Both callbacks move into locals before anything runs, so an action that calls Init again or
    // ends the panel finds the old request already gone.
    const Action action = std::exchange(this->*chosen, nullptr);
    const Action closeAction = std::exchange(close, nullptr);
    finishAction = cancelAction = skippAction = nullptr;
    if (action) action();
    if (closeAction) closeAction();
}

void FakeAdsPanel::OnDestroy() {
    // The test is on `close`, so a request made with an empty closeAction is not cancelled here.
    if (close) Press(&FakeAdsPanel::cancelAction);
}

}  // namespace fidgo
