#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MixerClips.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/VoiceSoundPlayer.h"

namespace engine {

// The sound player on SDL_mixer: two channels for music (so that one piece can fade out while
// the next starts) and a group of channels for sounds. Music streams from its file: its channel
// plays a short silent carrier, looped as long as the piece lasts, and the channel's first effect
// writes the piece's samples over it, so that fades, pauses and the end of a piece work as for
// any chunk. A pitched sound plays the same way: its channel plays silence of the pitched length
// and its first effect writes the clip's samples over it, read faster or slower. A voice is a channel and the count of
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
    void ResumeVoice(Voice& voice, float gain) override;
    void LevelVoice(Voice& voice, float gain) override;
    bool IsVoiceAlive(const Voice& voice) const override;
    void Settle() override;

private:
    MixerSoundPlayer(SoundSettings settings, int soundChannels, std::string driver, int frequency);
    // The level of a channel, applied by the channel's effect on the audio thread and moved
    // toward its target sample by sample, never by a step: a sound rises from silence at its
    // start (a loop's first sample carries the tails of its end) and when it is unmuted. Set
    // through Mix_Volume a level would jump at a buffer boundary, and SDL_mixer's fade-in puts
    // back the volume the channel had when it began, losing any level set meanwhile.
    struct Level {
        std::atomic<float> target{0};
        std::atomic<float> step{1};     // most change a frame
        std::atomic<float> current{0};  // written by the audio thread once the effect is on
    };
    // A pause waits until its channel has fallen silent, so that it never cuts a sound off.
    struct Pausing {
        int channel;
        std::uint32_t serial;
    };
    // A music channel's stream, read by the channel's effect on the audio thread.
    struct MusicChannel {
        MusicStream stream;
        bool loop = false;
    };
    static bool OpenDevice(const char* driver, const Options& options, std::string& failure);
    // A channel's pitched sound, read by the channel's effect on the audio thread. Set while
    // the channel is silent, before the sound starts.
    struct PitchedChannel {
        MixerClips::Playable clip;
        std::size_t position = 0;  // frames written so far
    };
    static void OnChannelFinished(int channel);
    static void OnMixed(void* player, std::uint8_t* stream, int bytes);
    static void LevelChannel(int channel, void* stream, int bytes, void* level);
    static void StreamChannel(int channel, void* stream, int bytes, void* music);
    static void PitchChannel(int channel, void* stream, int bytes, void* pitched);
    // Takes a channel of the group, ending the oldest sound of it when every one is busy.
    static int TakeChannel(int tag);
    // The carrier chunk and its loop count for music streamed on `channel`; null when the
    // piece does not stream (it is then decoded whole).
    Mix_Chunk* StreamMusic(int channel, const Voice& voice, int& loops);

    MixerClips _clips;
    std::vector<std::int16_t> _carrierSamples;
    Mix_Chunk* _carrier = nullptr;
    int _channelCount;
    std::unique_ptr<std::atomic<std::uint32_t>[]> _ends;
    std::unique_ptr<Level[]> _levels;
    std::unique_ptr<MusicChannel[]> _music;
    std::unique_ptr<PitchedChannel[]> _pitched;
    std::vector<Pausing> _pausing;
    std::string _driver;
    int _frequency;
    std::atomic<std::int64_t> _mixedFrames{0};

    static std::atomic<MixerSoundPlayer*> s_open;
};

}  // namespace engine
