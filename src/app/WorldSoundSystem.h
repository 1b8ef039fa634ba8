#pragma once

#include "engine/core/EngineSystem.h"

namespace fidgo_app {

// Ends the sounds and music that do not survive a world load when the world is replaced.
class WorldSoundSystem : public engine::EngineSystem {
public:
    WorldSoundSystem() : EngineSystem(SlotType::Sound) {}
    void BeforeWorldUnload() override;
};

}  // namespace fidgo_app
