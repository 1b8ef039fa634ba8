#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace fidgo {
class BubbleGrid;
class FidgoObject;
class Location;
}  // namespace fidgo

namespace fidgo_app {

// The autopilot of --demo: it plays the player's character through the joystick axes only, the
// way a person would: it picks a raised bubble it does not own, weighing how near it is, walks
// there along the platform (never straight over an edge), and thinks again a few times a
// second. It reads the arena; it never changes the game's state.
class DemoPilot : public engine::EngineSystem {
public:
    static constexpr float THINK_SECONDS = 0.2f;

    DemoPilot() : EngineSystem(SlotType::Autopilot) {}
    // The steering goes with the pilot: a run stopped in the middle of a match leaves the axes
    // to whatever steers next.
    ~DemoPilot() override;

    void PollInput() override;

private:
    void Think(const glm::vec3& playerPosition);
    void Steer(const glm::vec3& playerPosition);
    // The arena's bubble grid, taken again when the location changed.
    const fidgo::BubbleGrid* GridOf(fidgo::Location& location);

    std::shared_ptr<const fidgo::BubbleGrid> _grid;
    engine::Ref<fidgo::Location> _gridLocation;
    engine::Ref<fidgo::FidgoObject> _target;
    glm::vec3 _waypoint{0.0f};
    bool _hasWaypoint = false;
    double _nextThink = 0;
};

}  // namespace fidgo_app
