#pragma once

#include <memory>

#include "support/EngineFixture.h"

namespace engine {
class NavigationSystem;
class PhysicsSystem;
}  // namespace engine

namespace content_test {

// The game's own arena world, headless, on whatever the data directory holds: the content the
// data describes is registered, the arena opens and its match is set up behind the menu by the
// game's own start-up, with navigation, physics and a silent sound player.
class ArenaRunFixture : public testing_support::EngineFixture {
public:
    ArenaRunFixture();
    ~ArenaRunFixture() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the content and opens the arena; true once its match is set up behind the menu
    // (within a second), false when it could not be.
    bool OpenArena();
    // Presses Play, as the menu does, and runs `seconds` of the match.
    void PlayFor(float seconds);
    bool ContentRegistered() const { return _contentRegistered; }

private:
    std::unique_ptr<engine::NavigationSystem> _navigation;
    std::unique_ptr<engine::PhysicsSystem> _physics;
    bool _contentRegistered = false;
};

}  // namespace content_test
