/*
 * Applies a style to one consent layout and opens tapped links through the device. Each part is
 * looked up before use, so a layout may lack any of them.
 */
#include "game/ui/screens/PolicyWindow.h"

#include "engine/device/Device.h"

namespace fidgo {

void PolicyWindow::Awake() {
    if (engine::RichText* text = mainText.Get()) text->onLinkClick.Add(this, [](const std::string& url) { engine::Device::OpenUrl(url); });
}

void PolicyWindow::SetStyle(const PolicyViewStyle& style) {
    // Stored before the parts are touched, so Style() returns the full style even when some of
    // them are absent.
    _style = style;
    if (engine::Image* image = windowImage.Get()) {
        image->sprite = style.windowImageSprite;
        image->color = style.windowImageColor;
    }
    if (engine::Text* text = headerText.Get()) text->color = style.headerTextColor;
    if (engine::RichText* text = mainText.Get()) text->color = style.mainTextColor;
    if (engine::Button* button = okButton.Get()) {
        // The button's target graphic need not be an Image; with another kind the cast gives null
        // and the button keeps its look.
        if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get())) {
            image->sprite = style.okButtonSprite;
            image->color = style.okButtonColor;
        }
    }
    if (engine::Text* text = okText.Get()) text->color = style.okTextColor;
}

}  // namespace fidgo
