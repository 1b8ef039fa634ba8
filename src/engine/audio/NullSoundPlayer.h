#pragma once

#include <string>
#include <vector>

#include "engine/audio/VoiceSoundPlayer.h"

namespace engine {

// A silent sound player with the full bookkeeping, so that headless runs and tests see the same
// protocol as the real one. Nothing takes time: a one-shot sound has ended as soon as it is
// played; music and looped sounds sound until stopped.
class NullSoundPlayer : public VoiceSoundPlayer {
public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
        bool music;
        bool loop;
    };

    explicit NullSoundPlayer(SoundSettings settings = {}) : VoiceSoundPlayer(std::move(settings)) {}
    ~NullSoundPlayer() override { StopEverything(); }

    // Every clip played, music and sounds, in order, while recording.
    const std::vector<std::string>& PlayedSounds() const { return _playedNames; }
    const std::vector<Played>& Plays() const { return _played; }
    // On by default, for tests and benchmarks that look at what was played. A long headless run
    // turns it off: the record would grow by every sound of every match.
    void SetRecording(bool recording) { _recording = recording; }

protected:
    bool StartVoice(Voice& voice, float gain, float pitch, float fadeIn) override;
    void StopVoice(Voice&, float) override {}
    void PauseVoice(Voice&) override {}
    void ResumeVoice(Voice&, float) override {}
    void LevelVoice(Voice&, float) override {}
    bool IsVoiceAlive(const Voice& voice) const override { return voice.music || voice.loop; }

private:
    std::vector<std::string> _playedNames;
    std::vector<Played> _played;
    bool _recording = true;
};

}  // namespace engine
