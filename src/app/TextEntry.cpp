#include "app/TextEntry.h"

#include <SDL.h>

#include <cmath>

#include "engine/device/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputSystem.h"

namespace fidgo_app {
namespace {

// The edited field's rect in window points (SDL's unit for the input method's rect).
SDL_Rect FieldRect(const engine::InputField& field, const engine::Window& window) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(field.GetTransform());
    const engine::Canvas* canvas = rect != nullptr ? rect->GetRootCanvas() : nullptr;
    if (canvas == nullptr) return {0, 0, 0, 0};
    const engine::UIRect local = rect->GetWorldRect();
    // The canvas's top-left corner is its (min.x, max.y).
    const glm::vec2 topLeft = canvas->CanvasToScreen({local.min.x, local.max.y});
    const glm::vec2 bottomRight = canvas->CanvasToScreen({local.max.x, local.min.y});
    const glm::ivec2 points = window.Size();
    const glm::ivec2 pixels = window.DrawableSize();
    const glm::vec2 scale{pixels.x > 0 ? static_cast<float>(points.x) / static_cast<float>(pixels.x) : 1.0f,
                          pixels.y > 0 ? static_cast<float>(points.y) / static_cast<float>(pixels.y) : 1.0f};
    const glm::vec2 a = topLeft * scale, b = bottomRight * scale;
    return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
            static_cast<int>(std::lround(b.x - a.x)), static_cast<int>(std::lround(b.y - a.y))};
}

}  // namespace

TextEntry::TextEntry(engine::Window& window, engine::UIInputSystem& ui) : _window(window), _ui(ui) {
    // Long compositions come whole (SDL_TEXTEDITING_EXT) instead of cut to the short event's size.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Desktop SDL starts with text input on; until a field is edited, keys must not type (a
    // Space that starts an edit would otherwise type itself into the field).
    SDL_StopTextInput();
}

bool TextEntry::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT: _ui.TextInput(event.text.text); return true;
        case SDL_TEXTEDITING: _ui.Composition(event.edit.text); return true;
        case SDL_TEXTEDITING_EXT:
            // The event owns its heap text.
            if (event.editExt.text != nullptr) {
                _ui.Composition(event.editExt.text);
                SDL_free(event.editExt.text);
            }
            return true;
        default: return false;
    }
}

void TextEntry::Update() {
    const engine::InputField* field = engine::InputField::Focused();
    if ((field != nullptr) != _active) {
        _active = field != nullptr;
        if (_active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
            _rect = {0, 0, 0, 0};
        }
    }
    if (field == nullptr) return;
    SDL_Rect rect = FieldRect(*field, _window);
    if (rect.x != _rect.x || rect.y != _rect.y || rect.w != _rect.w || rect.h != _rect.h) {
        _rect = rect;
        SDL_SetTextInputRect(&rect);
    }
}

}  // namespace fidgo_app
