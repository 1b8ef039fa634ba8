/*
 * Passes the screens' clips to the sound player, skipping unset ones.
 */
#include "game/ui/framework/UiSound.h"

#include "engine/audio/SoundPlayer.h"

namespace fidgo {

void UiSound::Play(const engine::AudioClip& clip) {
    if (clip.IsSet()) engine::SoundPlayer::Get().PlaySound(clip);
}

int UiSound::PlayLooped(const engine::AudioClip& clip) {
    return clip.IsSet() ? engine::SoundPlayer::Get().PlaySoundLooped(clip) : -1;
}

void UiSound::Stop(int& id) {
    if (id != -1) engine::SoundPlayer::Get().Stop(id);
    // With the id reset, a second Stop() does nothing.
    id = -1;
}

}  // namespace fidgo
