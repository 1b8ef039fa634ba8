#include "app/SdlInput.h"

#include <SDL.h>

#include "app/MatchFlow.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/UIInputSystem.h"
#include "engine/ui/UIKey.h"

namespace fidgo_app {
namespace {

// Touch coordinates arrive normalised; mouse ones in window points. The UI wants pixels.
glm::vec2 FingerPixels(const SDL_TouchFingerEvent& finger, engine::Window& window) {
    const glm::ivec2 size = window.DrawableSize();
    return {finger.x * static_cast<float>(size.x), finger.y * static_cast<float>(size.y)};
}

glm::vec2 MousePixels(int x, int y, engine::Window& window) {
    const glm::ivec2 points = window.Size();
    const glm::ivec2 pixels = window.DrawableSize();
    const float sx = points.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points.x) : 1.0f;
    const float sy = points.y > 0 ? static_cast<float>(pixels.y) / static_cast<float>(points.y) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

}  // namespace

SdlInput::SdlInput(engine::Engine& engine, engine::Window& window, engine::UIInputSystem& ui)
    : EngineSystem(SlotType::DeviceInput), _engine(engine), _window(window), _ui(ui) {}

void SdlInput::PollInput() {
    engine::Device::SetBackKeyDown(false);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (_window.HandleEvent(event)) {
            const glm::ivec2 size = _window.DrawableSize();
            engine::Canvas::SetScreenSize({static_cast<float>(size.x), static_cast<float>(size.y)});
            continue;
        }
        switch (event.type) {
            case SDL_QUIT: _engine.RequestQuit(); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    _ui.PointerDown(engine::UIInputSystem::MOUSE_POINTER_ID, MousePixels(event.button.x, event.button.y, _window));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    _ui.PointerMove(engine::UIInputSystem::MOUSE_POINTER_ID, MousePixels(event.motion.x, event.motion.y, _window));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    _ui.PointerUp(engine::UIInputSystem::MOUSE_POINTER_ID, MousePixels(event.button.x, event.button.y, _window));
                }
                break;
            case SDL_FINGERDOWN: _ui.PointerDown(static_cast<int>(event.tfinger.fingerId), FingerPixels(event.tfinger, _window)); break;
            case SDL_FINGERMOTION: _ui.PointerMove(static_cast<int>(event.tfinger.fingerId), FingerPixels(event.tfinger, _window)); break;
            case SDL_FINGERUP: _ui.PointerUp(static_cast<int>(event.tfinger.fingerId), FingerPixels(event.tfinger, _window)); break;
            case SDL_TEXTINPUT: _ui.TextInput(event.text.text); break;
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        if (_ui.IsEditingText()) {
                            _ui.KeyDown(engine::UIKey::Escape);
                        } else {
                            engine::Device::SetBackKeyDown(true);
                        }
                        break;
                    case SDLK_BACKSPACE: _ui.KeyDown(engine::UIKey::Backspace); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_SPACE:
                        if (_ui.IsEditingText()) {
                            if (event.key.keysym.sym != SDLK_SPACE) _ui.KeyDown(engine::UIKey::Enter);
                        } else if (MatchFlow::CanPlay()) {
                            MatchFlow::Play();
                        } else if (MatchFlow::IsDecided()) {
                            MatchFlow::Continue();
                        }
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    // Text entry is on exactly while a field is being edited (on-screen keyboards follow it).
    if (_ui.IsEditingText() != _textInputActive) {
        _textInputActive = _ui.IsEditingText();
        if (_textInputActive) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    UpdateKeyboardAxes();
}

void SdlInput::UpdateKeyboardAxes() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float h = 0, v = 0;
    if (!_textInputActive) {
        if (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]) h -= 1;
        if (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) h += 1;
        if (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]) v -= 1;
        if (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) v += 1;
    }
    engine::InputAxes::SetAxis(engine::InputAxes::HORIZONTAL, this, h);
    engine::InputAxes::SetAxis(engine::InputAxes::VERTICAL, this, v);
}

}  // namespace fidgo_app
