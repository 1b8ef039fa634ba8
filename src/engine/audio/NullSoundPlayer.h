#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"

namespace engine {

// A silent sound player that keeps the full bookkeeping (ids, paused, looping, volumes) so that
// headless runs and tests see the same protocol as the real one.
class NullSoundPlayer : public SoundPlayer {
public:
    struct Voice {
        AudioClip clip;
        bool music = false;
        bool loop = false;
        bool keep = false;
        bool paused = false;
        float volume = 1;
    };

    int PlayMusic(const AudioClip& clip, float volume, bool loop, bool keepAcrossWorlds, float fadeIn,
                  float fadeOut) override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void StopAllMusic() override;
    int PlaySound(const AudioClip& clip, float volume) override;
    int PlaySoundLooped(const AudioClip& clip, float volume) override;
    void Pause(int id) override;
    void Resume(int id) override;
    void Stop(int id) override;
    bool IsPlaying(int id) const override;
    void SetGlobalMusicVolume(float volume) override { _musicVolume = volume; }
    void SetGlobalSoundVolume(float volume) override { _soundVolume = volume; }
    float GlobalMusicVolume() const override { return _musicVolume; }
    float GlobalSoundVolume() const override { return _soundVolume; }
    void SetMasterVolume(float volume) override { _masterVolume = volume; }
    void OnWorldUnload() override;

    // Inspection for tests.
    const std::map<int, Voice>& Voices() const { return _voices; }
    const std::vector<std::string>& PlayedSounds() const { return _played; }
    float MasterVolume() const { return _masterVolume; }

private:
    int Add(Voice voice);

    std::map<int, Voice> _voices;  // playing or paused; one-shot sounds end at once
    std::vector<std::string> _played;
    int _nextId = 1;
    float _musicVolume = 1, _soundVolume = 1, _masterVolume = 1;
};

}  // namespace engine
