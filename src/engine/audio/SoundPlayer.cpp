/*
 * Keeps the player in use in a function-local static, built silent on first use; installing null
 * brings the silent player back, so Get can always dereference.
 */
#include "engine/audio/SoundPlayer.h"

#include "engine/audio/NullSoundPlayer.h"

namespace engine {
namespace {

std::unique_ptr<SoundPlayer>& Slot() {
    static std::unique_ptr<SoundPlayer> player = std::make_unique<NullSoundPlayer>();
    return player;
}

}  // namespace

SoundPlayer& SoundPlayer::Get() { return *Slot(); }

void SoundPlayer::Install(std::unique_ptr<SoundPlayer> player) {
    Slot() = player ? std::move(player) : std::make_unique<NullSoundPlayer>();
}

}  // namespace engine
