/*
 * Every play succeeds, so the base class returns an id. The record keeps the asked volume, not the
 * gain.
 */
#include "engine/audio/NullSoundPlayer.h"

namespace engine {

bool NullSoundPlayer::StartVoice(Voice& voice, float, float pitch, float) {
    if (!_recording) return true;
    _playedNames.push_back(voice.clip.name);
    _played.push_back({voice.clip.name, voice.volume, pitch, voice.music, voice.loop});
    return true;
}

}  // namespace engine
