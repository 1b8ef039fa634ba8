/*
 * Builds the panel that stands in for an advertisement: a dimmed full-screen layer, a window with
 * a title and a message, and three buttons for the possible outcomes. Build wires the message and
 * the buttons into the FakeAdsPanel component and returns it; reacting to presses is left to that
 * component.
 */
#include "game/content/FakeAdsPanelTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/sdk/VideoBreakParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/DLocalizeMe.h"
#include "game/services/FakeAdsPanel.h"

namespace fidgo {
namespace {

using Parts = engine::VideoBreakParts;

// The label is created without a text of its own; key goes to the DLocalizeMe beside it. y is
// measured from the window's bottom edge.
engine::Button* OutcomeButton(engine::RectTransform& window, const std::string& name, const std::string& key, float y,
                              engine::Color color) {
    engine::RectTransform* node = Parts::Node(window, name, {0.5f, 0.0f}, {0.0f, y}, {420.0f, 96.0f});
    engine::Image* face = Parts::Panel(*node, color, 48.0f);
    // The face is what receives the pointer, and it doubles as the button's target graphic.
    face->raycastTarget = true;
    engine::Text* label = Parts::Label(*Parts::Fill(*node, "Label"), 40.0f, engine::Color::White(), engine::Color::Black(),
                                       engine::TextAlignment::Center);
    label->GetGameObject()->AddComponent<DLocalizeMe>()->code = key;
    auto* button = node->GetGameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

}  // namespace

FakeAdsPanel* FakeAdsPanelTemplate::Build(engine::RectTransform& canvas) {
    engine::RectTransform* root = Parts::Fill(canvas, "FakeAdsPanel");
    // Covers the whole canvas and takes pointer hits, so they do not fall through to the interface
    // behind, which stays visible through the 0.62 alpha.
    Parts::Panel(*root, engine::Color{0.08f, 0.06f, 0.2f, 0.62f}, 0.0f)->raycastTarget = true;
    auto* panel = root->GetGameObject()->AddComponent<FakeAdsPanel>();
    engine::RectTransform* window = Parts::Centered(*root, "Window", {0.0f, 0.0f}, {600.0f, 640.0f});
    Parts::Panel(*window, engine::Color::White(), 48.0f, 6.0f, engine::Color::Black())->raycastTarget = true;
    engine::Text* title = Parts::Label(*Parts::Node(*window, "Title", {0.5f, 1.0f}, {0.0f, -30.0f}, {520.0f, 70.0f}), 52.0f,
                                       engine::Color::Black(), engine::Color::White(), engine::TextAlignment::Center);
    title->GetGameObject()->AddComponent<DLocalizeMe>()->code = "fake_ad_title";
    // Has no localization component, unlike the title: the panel holds this text directly.
    panel->fakeAdevertText = Parts::Label(*Parts::Node(*window, "Message", {0.5f, 1.0f}, {0.0f, -110.0f}, {520.0f, 60.0f}), 40.0f,
                                          engine::Color::Black(), engine::Color::White(), engine::TextAlignment::Center);
    // The buttons sit at 260, 145 and 30, a step of 115; with a height of 96 that leaves gaps of
    // 19.
    panel->CloseButton = OutcomeButton(*window, "Close", "fake_ad_close", 260.0f, {0.25f, 0.83f, 0.42f, 1.0f});
    panel->SkippButton = OutcomeButton(*window, "Skip", "fake_ad_skip", 145.0f, {1.0f, 0.65f, 0.16f, 1.0f});
    panel->CancelButton = OutcomeButton(*window, "Cancel", "fake_ad_cancel", 30.0f, {1.0f, 0.34f, 0.40f, 1.0f});
    return panel;
}

}  // namespace fidgo
