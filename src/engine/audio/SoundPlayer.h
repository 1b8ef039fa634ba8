#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound service: a music channel group and a sound-effects channel group. Every play returns
// an id (never reused within a run) that pause, resume and stop take; -1 means nothing played.
// An id whose sound has ended, or was stopped, is inert: pausing, resuming or stopping it does
// nothing, even after its channel has gone to another sound.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Music plays one piece at a time: a new piece replaces whatever music plays (the old one
    // fades out over its own `fadeOut`). `keepAcrossWorlds` music plays on through world loads;
    // other music stops when the world it started in is replaced.
    virtual int PlayMusic(const AudioClip& clip, float volume, bool loop, bool keepAcrossWorlds, float fadeIn = 0,
                          float fadeOut = 0) = 0;
    virtual void PauseAllMusic() = 0;
    virtual void ResumeAllMusic() = 0;
    virtual void StopAllMusic() = 0;

    // `pitch` is a playback rate: 1 as made, 2 an octave up (rounded to semitones).
    virtual int PlaySound(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) = 0;
    virtual int PlaySoundLooped(const AudioClip& clip, float volume = 1.0f) = 0;

    virtual void Pause(int id) = 0;
    virtual void Resume(int id) = 0;
    virtual void Stop(int id) = 0;
    // Sounding now: started, not ended or stopped, not paused and not held.
    virtual bool IsPlaying(int id) const = 0;

    virtual void SetGlobalMusicVolume(float volume) = 0;
    virtual void SetGlobalSoundVolume(float volume) = 0;
    virtual float GlobalMusicVolume() const = 0;
    virtual float GlobalSoundVolume() const = 0;
    // Scales everything, music and sounds (a video break silences the game with it).
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;

    // While the game stands still everything that was sounding before this frame holds, and
    // what starts meanwhile (the sounds of the dialog that stopped the game) plays. Leaving the
    // hold resumes exactly what it held: a sound paused by id stays paused.
    virtual void SetSuspended(bool suspended) = 0;
    // Once a frame, after the game's logic, with the real time since the last call: ends the
    // bookkeeping of finished sounds and moves the music's ducking.
    virtual void Update(float realDeltaSeconds) = 0;
    // A world is about to be replaced: stops the music that does not survive it and every
    // looped sound. One-shot sounds play out (the click that started the load among them).
    virtual void OnWorldUnload() = 0;

    // The player in use; a NullSoundPlayer until one is installed.
    static SoundPlayer& Get();
    static void Install(std::unique_ptr<SoundPlayer> player);
};

}  // namespace engine
