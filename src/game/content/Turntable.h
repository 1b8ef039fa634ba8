#pragma once

#include "engine/core/Component.h"

namespace fidgo {

// Turns its object about its own y axis at a steady rate of real time, so that a model on it
// shows every side whatever the game's time scale; it rests while no picture is made.
class Turntable : public engine::Component {
public:
    float degreesPerSecond = 40.0f;

protected:
    void Update() override;
};

}  // namespace fidgo
