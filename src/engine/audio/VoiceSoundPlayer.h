#pragma once

#include <cstdint>
#include <map>

#include "engine/audio/SoundPlayer.h"
#include "engine/audio/SoundSettings.h"

namespace engine {

// The rules every sound player shares, over a table of voices: ids, what pause, resume and stop
// reach, one piece of music at a time, group limits, ducking, the hold while the game stands
// still and what a world load ends. A backend only starts, pauses, resumes, stops and levels
// its own voices and says whether one still sounds.
class VoiceSoundPlayer : public SoundPlayer {
public:
    struct Voice {
        AudioClip clip;
        bool music = false;
        bool loop = false;
        bool keep = false;    // plays on through world loads
        bool paused = false;  // by Pause(id) or PauseAllMusic
        bool held = false;    // by the hold while the game stands still
        float volume = 1;     // as asked for, before the global volumes
        float fadeOut = 0;    // seconds, when the voice is stopped
        std::int64_t startTick = 0;
        // The backend's own.
        int channel = -1;
        std::uint32_t serial = 0;
    };

    explicit VoiceSoundPlayer(SoundSettings settings = {}) : _settings(std::move(settings)) {}

    // The interface's defaults again, for callers that hold a concrete player.
    int PlayMusic(const AudioClip& clip, float volume, bool loop, bool keepAcrossWorlds, float fadeIn = 0,
                  float fadeOut = 0) override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void StopAllMusic() override;
    int PlaySound(const AudioClip& clip, float volume = 1.0f, float pitch = 1.0f) override;
    int PlaySoundLooped(const AudioClip& clip, float volume = 1.0f) override;
    void Pause(int id) override;
    void Resume(int id) override;
    void Stop(int id) override;
    bool IsPlaying(int id) const override;
    void SetGlobalMusicVolume(float volume) override;
    void SetGlobalSoundVolume(float volume) override;
    float GlobalMusicVolume() const override { return _musicVolume; }
    float GlobalSoundVolume() const override { return _soundVolume; }
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override { return _masterVolume; }
    void SetSuspended(bool suspended) override;
    void Update(float realDeltaSeconds) override;
    void OnWorldUnload() override;

    // Inspection: the voices that may still sound, by id; the music's ducking (1 = none).
    const std::map<int, Voice>& Voices() const { return _voices; }
    float MusicDuck() const { return _duck; }

protected:
    // Starts `voice` (its clip, loop, volume `gain` and fade-in). False when nothing could
    // play (no such clip, no free channel).
    virtual bool StartVoice(Voice& voice, float gain, float pitch, float fadeIn) = 0;
    // Ends a voice that may still sound, fading it out over `fadeSeconds` unless it is paused
    // (a paused voice would never finish its fade; it is silent anyway).
    virtual void StopVoice(Voice& voice, float fadeSeconds) = 0;
    virtual void PauseVoice(Voice& voice) = 0;
    // Resumes a paused voice at `gain`.
    virtual void ResumeVoice(Voice& voice, float gain) = 0;
    virtual void LevelVoice(Voice& voice, float gain) = 0;
    // Once a frame: whatever the backend finishes over time (pauses that wait for silence).
    virtual void Settle() {}
    // Still sounding or paused: not ended by itself or stopped.
    virtual bool IsVoiceAlive(const Voice& voice) const = 0;
    // Every subclass ends its voices in its own destructor, while its backend still exists.
    void StopEverything();

private:
    int Start(Voice voice, float pitch, float fadeIn);
    // Ends `id` and forgets it.
    void End(std::map<int, Voice>::iterator it, float fadeSeconds);
    // Makes room in the clip's group for one more sound.
    void LimitGroup(const std::string& group);
    // The level a voice sounds at now: 0 while paused or held.
    float Gain(const Voice& voice) const;
    void Unpause(Voice& voice);
    void LevelAll(bool musicOnly);
    bool IsSounding(const Voice& voice) const { return !voice.paused && !voice.held; }

    SoundSettings _settings;
    std::map<int, Voice> _voices;
    int _nextId = 1;
    std::int64_t _tick = 0;
    // Nothing is heard before the first frame has run: the player's saved volumes are applied
    // in it, after the start-up music has begun.
    bool _framed = false;
    bool _suspended = false;
    float _musicVolume = 1, _soundVolume = 1, _masterVolume = 1;
    float _duck = 1;
};

}  // namespace engine
