#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/MixerClips.h"
#include "engine/audio/VoiceSoundPlayer.h"

namespace engine {

// The sound player on SDL_mixer: two channels for music (so that one piece can fade out while
// the next starts) and a group of channels for sounds. A voice is a channel and the count of
// sounds that had ended on that channel when it started: SDL_mixer hands a channel to the next
// sound as soon as one ends, so the count, raised by the mixer's finished callback (on the audio
// thread, or on ours when we halt a channel), tells an old voice from the one that now holds the
// channel. Only this thread starts sounds, so the count cannot move between choosing a free
// channel and starting on it.
class MixerSoundPlayer : public VoiceSoundPlayer {
public:
    struct Options {
        std::string driver;  // SDL's audio driver; empty for SDL's own choice (SDL_AUDIODRIVER)
        int frequency = 44100;
        int bufferFrames = 1024;
        int soundChannels = 24;
    };

    // Opens the audio device. With no device (no sound card, no sound server) it opens SDL's
    // silent "dummy" driver instead, with the same bookkeeping, and says so once in the log:
    // SDL_mixer does not fall back by itself. Null only when not even that opens.
    static std::unique_ptr<MixerSoundPlayer> Open(const Options& options);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    const std::string& DriverName() const { return _driver; }
    int Frequency() const { return _frequency; }
    // Frames mixed since the device opened (read on any thread).
    std::int64_t MixedFrames() const { return _mixedFrames.load(std::memory_order_relaxed); }
    const MixerClips& Clips() const { return _clips; }

protected:
    bool StartVoice(Voice& voice, float gain, float pitch, float fadeIn) override;
    void StopVoice(Voice& voice, float fadeSeconds) override;
    void PauseVoice(Voice& voice) override;
    void ResumeVoice(Voice& voice) override;
    void LevelVoice(Voice& voice, float gain) override;
    bool IsVoiceAlive(const Voice& voice) const override;

private:
    MixerSoundPlayer(SoundSettings settings, int soundChannels, std::string driver, int frequency);
    static bool OpenDevice(const char* driver, const Options& options, std::string& failure);
    static void OnChannelFinished(int channel);
    static void OnMixed(void* player, std::uint8_t* stream, int bytes);

    MixerClips _clips;
    int _channelCount;
    std::unique_ptr<std::atomic<std::uint32_t>[]> _ends;
    std::string _driver;
    int _frequency;
    std::atomic<std::int64_t> _mixedFrames{0};

    static std::atomic<MixerSoundPlayer*> s_open;
};

}  // namespace engine
