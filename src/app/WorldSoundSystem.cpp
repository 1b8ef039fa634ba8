#include "app/WorldSoundSystem.h"

#include "engine/audio/SoundPlayer.h"

namespace fidgo_app {

void WorldSoundSystem::BeforeWorldUnload() { engine::SoundPlayer::Get().OnWorldUnload(); }

}  // namespace fidgo_app
