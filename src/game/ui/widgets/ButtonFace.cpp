/*
 * Polls the button's state in LateUpdate and changes the face and content only when that state
 * flips.
 */
#include "game/ui/widgets/ButtonFace.h"

namespace fidgo {

void ButtonFace::LateUpdate() {
    const engine::Selectable* selectable = button.Get();
    const bool pressed = selectable != nullptr && selectable->IsPressed();
    if (pressed == _shownPressed) return;
    _shownPressed = pressed;
    if (engine::Image* image = face.Get()) image->sprite = pressed ? pressedSprite : normalSprite;
    if (engine::RectTransform* moved = content.Get()) {
        // The rest position is taken at each press, so content moved between presses returns to
        // its latest place: y 10 sinks to 6 at the default depth and goes back to 10.
        if (pressed) _restPosition = moved->anchoredPosition;
        moved->anchoredPosition = pressed ? _restPosition - glm::vec2(0.0f, pressDepth) : _restPosition;
    }
}

}  // namespace fidgo
