#pragma once

#include "engine/core/EngineSystem.h"

namespace fidgo_app {

// The game's sound, driven by the frame: installs the sound player (the real mixer, or the
// silent one), holds every sound while the game stands still (time scale 0) and ends the sounds
// and music that do not survive a world load when the world is replaced.
class WorldSoundSystem : public engine::EngineSystem {
public:
    // `device`: play through the audio device (the window; a test that listens) rather than the
    // silent, deterministic player of a headless run.
    explicit WorldSoundSystem(bool device);
    ~WorldSoundSystem() override;

    // After the frame's logic, so that what the frame started counts as started in it.
    void Draw() override;
    void BeforeWorldUnload() override;
};

}  // namespace fidgo_app
