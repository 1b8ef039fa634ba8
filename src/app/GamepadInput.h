#pragma once

#include <cstddef>
#include <map>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/vec2.hpp>

namespace engine {
class UIInputSystem;
}  // namespace engine

namespace fidgo_app {

// Game pads through SDL's game controller layer: any number at once, plugged in and out while
// the game runs. The left stick steers (the "Horizontal" and "Vertical" axes, each pad a source
// of its own), the d-pad moves the focus as the arrow keys do (and steers while no widget takes
// the focus), A presses the focused widget and B is the back key. The game's vibrations rumble
// the pad used last (or the first one connected), when it can rumble.
class GamepadInput {
public:
    // Stick deflections shorter than this fraction of the full range count as rest; beyond it
    // the range left is stretched back to 0..1, so the stick moves smoothly off the dead zone.
    static constexpr float DEAD_ZONE = 0.2f;
    static constexpr Uint16 RUMBLE_STRENGTH = 0x7FFF;
    static constexpr Uint32 RUMBLE_MILLISECONDS = 80;

    // Opens SDL's game controller layer (pads already plugged in arrive as added events) and
    // takes over the game's vibrations.
    explicit GamepadInput(engine::UIInputSystem& ui);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // True when the event was a pad's.
    bool Handle(const SDL_Event& event);
    bool DpadHeld() const;
    void UpdateAxes(bool dpadSteers);
    void Rumble();

    std::size_t Count() const { return _pads.size(); }
    // A stick position (each axis -1..1) after the radial dead zone, at most 1 long.
    static glm::vec2 ApplyDeadZone(const glm::vec2& stick);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
    };
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID instance);
    void Button(const SDL_ControllerButtonEvent& button);
    static glm::vec2 Stick(const Pad& pad);

    engine::UIInputSystem& _ui;
    bool _started = false;
    // By joystick instance id; each entry's address is its axis source.
    std::map<SDL_JoystickID, Pad> _pads;
    SDL_JoystickID _lastUsed = -1;
};

}  // namespace fidgo_app
