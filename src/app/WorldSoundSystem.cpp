/*
 * Installs the process's sound player and drives it from the engine's frame and world-unload
 * calls.
 */
#include "app/WorldSoundSystem.h"

#include <memory>

#include "engine/audio/MixerSoundPlayer.h"
#include "engine/audio/NullSoundPlayer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Time.h"

namespace fidgo_app {

WorldSoundSystem::WorldSoundSystem(bool device) : EngineSystem(SlotType::Sound) {
    std::unique_ptr<engine::SoundPlayer> player;
    if (device) player = engine::MixerSoundPlayer::Open({});
    // Open may yield no player; the silent one then stands in, so sound calls still have a target.
    engine::SoundPlayer::Install(player ? std::move(player) : std::make_unique<engine::NullSoundPlayer>());
}

// Replaces the player with a silent one, so later calls through SoundPlayer::Get do not reach the
// mixer.
WorldSoundSystem::~WorldSoundSystem() { engine::SoundPlayer::Install(std::make_unique<engine::NullSoundPlayer>()); }

void WorldSoundSystem::Draw() {
    engine::SoundPlayer& player = engine::SoundPlayer::Get();
    player.SetSuspended(engine::Time::TimeScale() == 0);
    // Unscaled time keeps the player's clock running while the time scale is 0.
    player.Update(engine::Time::UnscaledDeltaTime());
}

void WorldSoundSystem::BeforeWorldUnload() { engine::SoundPlayer::Get().OnWorldUnload(); }

}  // namespace fidgo_app
