#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound service: a music channel group and a sound-effects channel group. Every play returns
// an id (never reused within a run) that pause, resume and stop take; -1 means nothing played.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Music: `keepAcrossWorlds` music keeps playing through world loads; other music stops when
    // the world it started in is replaced.
    virtual int PlayMusic(const AudioClip& clip, float volume, bool loop, bool keepAcrossWorlds, float fadeIn = 0,
                          float fadeOut = 0) = 0;
    virtual void PauseAllMusic() = 0;
    virtual void ResumeAllMusic() = 0;
    virtual void StopAllMusic() = 0;

    virtual int PlaySound(const AudioClip& clip, float volume = 1.0f) = 0;
    virtual int PlaySoundLooped(const AudioClip& clip, float volume = 1.0f) = 0;

    virtual void Pause(int id) = 0;
    virtual void Resume(int id) = 0;
    virtual void Stop(int id) = 0;
    virtual bool IsPlaying(int id) const = 0;

    virtual void SetGlobalMusicVolume(float volume) = 0;
    virtual void SetGlobalSoundVolume(float volume) = 0;
    virtual float GlobalMusicVolume() const = 0;
    virtual float GlobalSoundVolume() const = 0;
    virtual void SetMasterVolume(float volume) = 0;

    // A world is about to be replaced: stop what does not survive it.
    virtual void OnWorldUnload() = 0;

    // The player in use; a NullSoundPlayer until one is installed.
    static SoundPlayer& Get();
    static void Install(std::unique_ptr<SoundPlayer> player);
};

}  // namespace engine
