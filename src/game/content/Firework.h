#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace fidgo {

// One firework launcher: while its object is active it sends up a shell with a sparkling trail
// that bursts into a ball of colour, again and again, a new colour each time. The clocks are real
// time, so the show goes on whatever the game's time scale. Each launcher's particles draw from
// their own random streams.
class Firework : public engine::Component {
public:
    // Seconds before the first shell (launchers of one show start apart), the climb, and the
    // wait after a burst before the next shell.
    float delaySeconds = 0.0f;
    float riseSeconds = 0.9f;
    float riseHeight = 4.0f;
    float pauseSeconds = 0.9f;
    // Where in the palette this launcher's colours start.
    int paletteOffset = 0;

    // The launchers of the win, placed in front of `camera` and parented to it, inactive: the
    // follow camera's win objects.
    static std::vector<engine::Transform*> CreateShow(engine::Transform* camera);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Explode();

    engine::Ref<engine::ParticleSystem> _trail;
    engine::Ref<engine::ParticleSystem> _burst;
    engine::Ref<engine::Transform> _shell;
    float _clock = 0.0f;
    bool _rising = false;
    int _launches = 0;
};

}  // namespace fidgo
