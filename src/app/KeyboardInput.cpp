/*
 * Tracks held keys by physical position and turns key events into UI keys and steering. Handle
 * records each press or release in the held set and passes presses on to KeyDown, which maps them
 * by the layout's key symbol. UpdateAxes and ArrowHeld only read the held set, so they reflect the
 * events handled so far.
 */
#include "app/KeyboardInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/InputAxes.h"
#include "engine/ui/UIInputSystem.h"

namespace fidgo_app {
namespace {

using engine::UIKey;

constexpr SDL_Scancode ARROWS[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT};

}  // namespace

KeyboardInput::KeyboardInput(engine::UIInputSystem& ui) : _ui(ui) {}

// The axes know this object by its address, so its source has to go before the address stops being
// valid.
KeyboardInput::~KeyboardInput() { engine::InputAxes::RemoveSource(this); }

bool KeyboardInput::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYUP) {
        _held.erase(event.key.keysym.scancode);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    // Recorded before the UI sees the press, so ArrowHeld already counts the key while the UI
    // handles it. Repeats change nothing, as the set keeps one entry per key.
    _held.insert(event.key.keysym.scancode);
    KeyDown(event.key);
    return true;
}

void KeyboardInput::KeyDown(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    // Held keys repeat; only presses may press a widget or go back.
    const bool repeat = key.repeat != 0;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!repeat) _ui.KeyDown(UIKey::Escape);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!repeat) _ui.KeyDown(UIKey::Enter);
            break;
        case SDLK_SPACE:
            if (!repeat) _ui.KeyDown(UIKey::Space);
            break;
        // From Tab down to End, repeats go through, so holding an arrow or Backspace keeps acting.
        case SDLK_TAB: _ui.KeyDown((mod & KMOD_SHIFT) != 0 ? UIKey::BackTab : UIKey::Tab); break;
        case SDLK_UP: _ui.KeyDown(UIKey::Up); break;
        case SDLK_DOWN: _ui.KeyDown(UIKey::Down); break;
        case SDLK_LEFT: _ui.KeyDown(UIKey::Left); break;
        case SDLK_RIGHT: _ui.KeyDown(UIKey::Right); break;
        case SDLK_BACKSPACE: _ui.KeyDown(UIKey::Backspace); break;
        case SDLK_DELETE: _ui.KeyDown(UIKey::Delete); break;
        case SDLK_HOME: _ui.KeyDown(UIKey::Home); break;
        case SDLK_END: _ui.KeyDown(UIKey::End); break;
        case SDLK_v:
        case SDLK_INSERT: {
            const bool paste = key.keysym.sym == SDLK_v ? (mod & KMOD_CTRL) != 0 : (mod & KMOD_SHIFT) != 0;
            if (!paste || !SDL_HasClipboardText()) break;
            // SDL allocates this text and the caller frees it, hence the SDL_free after Paste;
            // SDL_free accepts null.
            char* text = SDL_GetClipboardText();
            if (text != nullptr) _ui.Paste(text);
            SDL_free(text);
            break;
        }
        default: break;
    }
}

bool KeyboardInput::ArrowHeld() const {
    return std::any_of(std::begin(ARROWS), std::end(ARROWS), [this](SDL_Scancode code) { return _held.count(code) > 0; });
}

// D and Right together give 2, less 1 if A is held too. While editing, zeros are still written, so
// a key held from before stops steering.
void KeyboardInput::UpdateAxes(bool editing, bool arrowsSteer) {
    auto held = [this, arrowsSteer](SDL_Scancode letter, SDL_Scancode arrow) {
        return (_held.count(letter) > 0 ? 1.0f : 0.0f) + (arrowsSteer && _held.count(arrow) > 0 ? 1.0f : 0.0f);
    };
    float horizontal = 0.0f, vertical = 0.0f;
    if (!editing) {
        horizontal = held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
        vertical = held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
    }
    // InputAxes clamps each axis to -1..1.
    engine::InputAxes::SetAxis(engine::InputAxes::HORIZONTAL, this, horizontal);
    engine::InputAxes::SetAxis(engine::InputAxes::VERTICAL, this, vertical);
}

}  // namespace fidgo_app
