/*
 * Turns SDL game pad events and state into UI keys, steering axes and rumble. Handle keeps the
 * table of open pads up to date and sends button presses to the UI at once, while UpdateAxes polls
 * the sticks and writes them as axes, one source per pad. The pad last used is remembered along
 * the way, so that a vibration goes to the hands that are playing. Pads are keyed by SDL's
 * instance id, which stays the same while a pad is connected.
 */
#include "app/GamepadInput.h"

#include <SDL.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/ui/InputAxes.h"
#include "engine/ui/UIInputSystem.h"

namespace fidgo_app {
namespace {

constexpr SDL_GameControllerButton DPAD[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                             SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's range is lopsided, -32768 to 32767, so the lowest value divides to slightly under -1
    // and is clamped.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, -1.0f, 1.0f);
}

bool Pressed(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

}  // namespace

GamepadInput::GamepadInput(engine::UIInputSystem& ui) : _ui(ui) {
    // The result is kept because SDL counts subsystem starts: the destructor may only undo one
    // that succeeded.
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) engine::Log::Warningf("Game pads are off: {}", SDL_GetError());
    engine::Device::SetHapticHandler([this] { Rumble(); });
}

GamepadInput::~GamepadInput() {
    // The handler captures this object, so it is taken back first; the pads are then closed while
    // the subsystem is still running.
    engine::Device::SetHapticHandler({});
    while (!_pads.empty()) Remove(_pads.begin()->first);
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true for the events that belong to game pads, even when nothing is done with them, as
// for a released button.
bool GamepadInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN: Button(event.cbutton); return true;
        case SDL_CONTROLLERBUTTONUP: return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = _pads.find(event.caxis.which);
            // Only a stick outside the dead zone claims the rumble, so a pad lying idle with a
            // drifting stick does not take it from the one in use.
            if (it != _pads.end() && glm::length(Stick(it->second)) > 0.0f) _lastUsed = it->first;
            return true;
        }
        default: return false;
    }
}

void GamepadInput::Add(int deviceIndex) {
    // The added event carries a device index, which shifts as pads come and go, while the other
    // events carry the instance id; it is translated here. A pad already open is left alone.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || _pads.count(instance) > 0) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        engine::Log::Warningf("A game pad could not be opened: {}", SDL_GetError());
        return;
    }
    _pads[instance].controller = controller;
    engine::Log::Infof("Game pad connected: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
}

void GamepadInput::Remove(SDL_JoystickID instance) {
    auto it = _pads.find(instance);
    if (it == _pads.end()) return;
    // The pad's address is its axis source, so it is withdrawn before the entry is erased;
    // otherwise its last deflection could go on steering.
    engine::InputAxes::RemoveSource(&it->second);
    SDL_GameControllerClose(it->second.controller);
    _pads.erase(it);
    if (_lastUsed == instance) _lastUsed = -1;
    engine::Log::Info("Game pad disconnected");
}

void GamepadInput::Button(const SDL_ControllerButtonEvent& button) {
    if (_pads.count(button.which) == 0) return;
    // Set for buttons without a UI key too: pressing one still shows which pad is in use.
    _lastUsed = button.which;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A: _ui.KeyDown(engine::UIKey::Enter); break;
        case SDL_CONTROLLER_BUTTON_B: _ui.KeyDown(engine::UIKey::Escape); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: _ui.KeyDown(engine::UIKey::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: _ui.KeyDown(engine::UIKey::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: _ui.KeyDown(engine::UIKey::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: _ui.KeyDown(engine::UIKey::Right); break;
        default: break;
    }
}

bool GamepadInput::DpadHeld() const {
    return std::any_of(_pads.begin(), _pads.end(), [](const auto& entry) {
        return std::any_of(std::begin(DPAD), std::end(DPAD),
                           [&entry](SDL_GameControllerButton button) { return Pressed(entry.second.controller, button); });
    });
}

// Writes each pad's axes even when they are zero, so that a released stick stops steering. The
// D-pad also moves the UI's selection, so the caller decides whether it steers.
void GamepadInput::UpdateAxes(bool dpadSteers) {
    for (const auto& [instance, pad] : _pads) {
        glm::vec2 steer = Stick(pad);
        if (dpadSteers) {
            SDL_GameController* c = pad.controller;
            const glm::vec2 dpad{static_cast<float>(Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                                     static_cast<float>(Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)),
                                 static_cast<float>(Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) -
                                     static_cast<float>(Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN))};
            // A held direction replaces the stick outright; opposite directions cancel to zero and
            // leave the stick in charge.
            if (dpad != glm::vec2(0.0f)) steer = dpad;
        }
        engine::InputAxes::SetAxis(engine::InputAxes::HORIZONTAL, &pad, steer.x);
        engine::InputAxes::SetAxis(engine::InputAxes::VERTICAL, &pad, steer.y);
    }
}

void GamepadInput::Rumble() {
    auto it = _pads.find(_lastUsed);
    // With no pad used yet, or the last one unplugged, the first in the table stands in.
    if (it == _pads.end()) it = _pads.begin();
    if (it == _pads.end()) return;
    // A pad without motors refuses; the vibration is then simply not felt.
    SDL_GameControllerRumble(it->second.controller, RUMBLE_STRENGTH, RUMBLE_STRENGTH, RUMBLE_MILLISECONDS);
}

glm::vec2 GamepadInput::Stick(const Pad& pad) {
    // SDL's y axis points down; the game's "Vertical" is positive forward (stick pushed up).
    return ApplyDeadZone({AxisValue(pad.controller, SDL_CONTROLLER_AXIS_LEFTX),
                          -AxisValue(pad.controller, SDL_CONTROLLER_AXIS_LEFTY)});
}

glm::vec2 GamepadInput::ApplyDeadZone(const glm::vec2& stick) {
    const float length = glm::length(stick);
    if (length <= DEAD_ZONE) return glm::vec2(0.0f);
    const float stretched = std::min((length - DEAD_ZONE) / (1.0f - DEAD_ZONE), 1.0f);
    return stick * (stretched / length);
}

}  // namespace fidgo_app
