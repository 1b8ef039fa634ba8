#pragma once

#include <string>

namespace engine {

// Virtual input axes read by name ("Horizontal", "Vertical"), each in -1..1. Several sources
// (the on-screen joystick, the keyboard, a gamepad) may feed one axis; the axis reads the value
// of largest magnitude among them, 0 when none feeds it.
class InputAxes {
public:
    static constexpr const char* HORIZONTAL = "Horizontal";
    static constexpr const char* VERTICAL = "Vertical";

    static float GetAxis(const std::string& name);
    // `source` identifies the feeder; a later set from the same source replaces its value.
    static void SetAxis(const std::string& name, const void* source, float value);
    // Forgets every value of a source (a joystick going away).
    static void RemoveSource(const void* source);
    static void Clear();
};

}  // namespace engine
