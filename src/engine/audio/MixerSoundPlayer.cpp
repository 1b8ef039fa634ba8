#include "engine/audio/MixerSoundPlayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int MUSIC_CHANNELS = 2;
// Stereo frames of the silent carrier music streams on: a piece that does not loop ends up to
// this much (about 90 ms) after its last sample.
constexpr std::uint32_t CARRIER_FRAMES = 4096;
constexpr int MUSIC_TAG = 1;
constexpr int SOUND_TAG = 2;
// The clips are made to peak near full scale and SDL_mixer adds channels up in 16 bits,
// clipping what goes over: every channel plays 3 dB down, so that the music and a handful of
// sounds at once stay clear of the top.
constexpr float HEADROOM = 0.7f;
// How fast a level moves: from silence to full in 20 ms, too quick to hear as a fade and too
// slow to click.
constexpr float SLEW_SECONDS = 0.02f;

float LevelOf(float gain) { return std::clamp(gain, 0.0f, 1.0f) * HEADROOM; }

int Milliseconds(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 1000.0f))); }

int Semitones(float pitch) {
    if (!(pitch > 0)) return 0;
    return static_cast<int>(std::lround(12.0 * std::log2(pitch)));
}

}  // namespace

std::atomic<MixerSoundPlayer*> MixerSoundPlayer::s_open{nullptr};

bool MixerSoundPlayer::OpenDevice(const char* driver, const Options& options, std::string& failure) {
    // The hint beats SDL_AUDIODRIVER only when asked to; it is dropped again once the device is
    // open, so that it never leaks into a later start.
    if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (ok && Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr, 0) != 0) {
        failure = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ok = false;
    } else if (!ok) {
        failure = SDL_GetError();
    }
    if (driver != nullptr) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

std::unique_ptr<MixerSoundPlayer> MixerSoundPlayer::Open(const Options& options) {
    assert(s_open.load() == nullptr && "one mixer at a time");
    std::string failure;
    if (!OpenDevice(options.driver.empty() ? nullptr : options.driver.c_str(), options, failure)) {
        static bool told = false;
        if (!told) {
            Log::Warningf("No audio device ({}): sound plays on a silent device", failure);
            told = true;
        }
        if (!OpenDevice("dummy", options, failure)) {
            Log::Errorf("Not even a silent audio device opens ({}): the game has no sound", failure);
            return nullptr;
        }
    }
    int frequency = options.frequency;
    Mix_QuerySpec(&frequency, nullptr, nullptr);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<MixerSoundPlayer>(
        new MixerSoundPlayer(SoundSettings::Load(), std::max(1, options.soundChannels), driver ? driver : "", frequency));
}

MixerSoundPlayer::MixerSoundPlayer(SoundSettings settings, int soundChannels, std::string driver, int frequency)
    : VoiceSoundPlayer(std::move(settings)),
      _channelCount(MUSIC_CHANNELS + soundChannels),
      _ends(new std::atomic<std::uint32_t>[static_cast<std::size_t>(MUSIC_CHANNELS + soundChannels)]),
      _levels(new Level[static_cast<std::size_t>(MUSIC_CHANNELS + soundChannels)]),
      _music(new MusicChannel[MUSIC_CHANNELS]),
      _pitched(new PitchedChannel[static_cast<std::size_t>(MUSIC_CHANNELS + soundChannels)]),
      _driver(std::move(driver)),
      _frequency(frequency) {
    for (int c = 0; c < _channelCount; ++c) _ends[static_cast<std::size_t>(c)].store(0);
    _carrierSamples.assign(CARRIER_FRAMES * 2, 0);
    _carrier = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_carrierSamples.data()),
                                 static_cast<Uint32>(_carrierSamples.size() * sizeof(std::int16_t)));
    Mix_AllocateChannels(_channelCount);
    // Every voice takes a channel of its own group: music never takes a sound's, nor the reverse.
    Mix_GroupChannels(0, MUSIC_CHANNELS - 1, MUSIC_TAG);
    Mix_GroupChannels(MUSIC_CHANNELS, _channelCount - 1, SOUND_TAG);
    s_open.store(this);
    Mix_ChannelFinished(&MixerSoundPlayer::OnChannelFinished);
    Mix_SetPostMix(&MixerSoundPlayer::OnMixed, this);
}

MixerSoundPlayer::~MixerSoundPlayer() {
    StopEverything();
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    _clips.Clear();
    if (_carrier != nullptr) Mix_FreeChunk(_carrier);  // the samples are ours
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open.store(nullptr);
}

void MixerSoundPlayer::OnChannelFinished(int channel) {
    MixerSoundPlayer* player = s_open.load();
    if (player != nullptr && channel >= 0 && channel < player->_channelCount) {
        player->_ends[static_cast<std::size_t>(channel)].fetch_add(1);
    }
}

void MixerSoundPlayer::LevelChannel(int, void* stream, int bytes, void* data) {
    auto* level = static_cast<Level*>(data);
    auto* samples = static_cast<std::int16_t*>(stream);
    const float target = level->target.load(std::memory_order_relaxed);
    const float step = level->step.load(std::memory_order_relaxed);
    float current = level->current.load(std::memory_order_relaxed);
    const int frames = bytes / 4;
    for (int i = 0; i < frames; ++i) {
        if (current != target) current = current < target ? std::min(target, current + step) : std::max(target, current - step);
        samples[i * 2] = static_cast<std::int16_t>(std::lrint(samples[i * 2] * current));
        samples[i * 2 + 1] = static_cast<std::int16_t>(std::lrint(samples[i * 2 + 1] * current));
    }
    level->current.store(current, std::memory_order_relaxed);
}

void MixerSoundPlayer::StreamChannel(int, void* stream, int bytes, void* data) {
    auto* music = static_cast<MusicChannel*>(data);
    music->stream.Read(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 4, music->loop);
}

void MixerSoundPlayer::OnMixed(void* player, std::uint8_t*, int bytes) {
    auto* self = static_cast<MixerSoundPlayer*>(player);
    self->_mixedFrames.fetch_add(bytes / 4, std::memory_order_relaxed);
}

void MixerSoundPlayer::PitchChannel(int, void* stream, int bytes, void* data) {
    auto* pitched = static_cast<PitchedChannel*>(data);
    const MixerClips::Playable& clip = pitched->clip;
    const std::size_t length = MixerClips::PitchedFrames(clip.sourceFrames, clip.rate);
    auto* samples = static_cast<std::int16_t*>(stream);
    std::size_t frames = static_cast<std::size_t>(bytes) / 4;
    // A looped chunk comes round again within one buffer.
    while (frames > 0 && length > 0) {
        if (pitched->position >= length) pitched->position = 0;
        const std::size_t count = std::min(frames, length - pitched->position);
        MixerClips::ResampleInto(clip.source, clip.sourceFrames, clip.rate, pitched->position, samples, count);
        pitched->position += count;
        samples += count * 2;
        frames -= count;
    }
}

int MixerSoundPlayer::TakeChannel(int tag) {
    int channel = Mix_GroupAvailable(tag);
    if (channel < 0) {
        // Every channel busy: the sound that started longest ago gives way.
        channel = Mix_GroupOldest(tag);
        if (channel < 0) return -1;
        Mix_HaltChannel(channel);
    }
    return channel;
}

Mix_Chunk* MixerSoundPlayer::StreamMusic(int channel, const Voice& voice, int& loops) {
    assert(channel >= 0 && channel < MUSIC_CHANNELS);
    MusicChannel& music = _music[static_cast<std::size_t>(channel)];
    const auto path = Assets::FindFile(MixerClips::RelativePath(voice.clip.name));
    if (_carrier == nullptr || !path || !music.stream.Open(*path, _frequency)) return nullptr;
    music.loop = voice.loop;
    loops = voice.loop ? -1 : static_cast<int>((music.stream.Frames() + CARRIER_FRAMES - 1) / CARRIER_FRAMES) - 1;
    return _carrier;
}

bool MixerSoundPlayer::StartVoice(Voice& voice, float gain, float pitch, float fadeIn) {
    const MixerClips::Playable clip = voice.music ? MixerClips::Playable{} : _clips.Get(voice.clip.name, Semitones(pitch));
    Mix_Chunk* chunk = clip.chunk;
    if (!voice.music && chunk == nullptr) return false;
    const int channel = TakeChannel(voice.music ? MUSIC_TAG : SOUND_TAG);
    if (channel < 0) return false;
    int loops = voice.loop ? -1 : 0;
    bool streamed = false;
    if (voice.music) {
        chunk = StreamMusic(channel, voice, loops);
        streamed = chunk != nullptr;
        if (!streamed) chunk = _clips.Get(voice.clip.name, 0).chunk;
        if (chunk == nullptr) return false;
    }
    voice.channel = channel;
    voice.serial = _ends[static_cast<std::size_t>(channel)].load();
    // The channel is silent, so the audio thread reads none of this until the sound plays; the
    // effect goes with the sound when it ends.
    Level& level = _levels[static_cast<std::size_t>(channel)];
    const float target = LevelOf(gain);
    level.current.store(fadeIn > 0 ? 0.0f : target);
    level.target.store(target);
    level.step.store(1.0f / (std::max(SLEW_SECONDS, fadeIn) * static_cast<float>(_frequency)));
    Mix_Volume(channel, MIX_MAX_VOLUME);
    // Effects run in the order registered: the samples first, then their level.
    if (streamed) Mix_RegisterEffect(channel, &MixerSoundPlayer::StreamChannel, nullptr, &_music[static_cast<std::size_t>(channel)]);
    if (clip.source != nullptr) {
        PitchedChannel& pitched = _pitched[static_cast<std::size_t>(channel)];
        pitched.clip = clip;
        pitched.position = 0;
        Mix_RegisterEffect(channel, &MixerSoundPlayer::PitchChannel, nullptr, &pitched);
    }
    Mix_RegisterEffect(channel, &MixerSoundPlayer::LevelChannel, nullptr, &level);
    const int started = Mix_PlayChannel(channel, chunk, loops);
    if (started != channel) {
        Mix_UnregisterAllEffects(channel);
        Log::Errorf("Sound '{}' cannot start: {}", voice.clip.name, Mix_GetError());
        return false;
    }
    return true;
}

void MixerSoundPlayer::StopVoice(Voice& voice, float fadeSeconds) {
    if (fadeSeconds > 0 && !Mix_Paused(voice.channel)) {
        Mix_FadeOutChannel(voice.channel, Milliseconds(fadeSeconds));
    } else {
        Mix_HaltChannel(voice.channel);
    }
}

void MixerSoundPlayer::PauseVoice(Voice& voice) {
    if (!IsVoiceAlive(voice)) return;
    LevelVoice(voice, 0.0f);
    _pausing.push_back({voice.channel, voice.serial});
}

void MixerSoundPlayer::ResumeVoice(Voice& voice, float gain) {
    if (!IsVoiceAlive(voice)) return;
    // Still fading toward its pause, or paused and silent: either way it rises from where it is.
    std::erase_if(_pausing, [&voice](const Pausing& p) { return p.channel == voice.channel; });
    if (Mix_Paused(voice.channel)) Mix_Resume(voice.channel);
    LevelVoice(voice, gain);
}

void MixerSoundPlayer::Settle() {
    std::erase_if(_pausing, [this](const Pausing& p) {
        if (_ends[static_cast<std::size_t>(p.channel)].load() != p.serial) return true;  // ended meanwhile
        if (_levels[static_cast<std::size_t>(p.channel)].current.load() > 0) return false;
        Mix_Pause(p.channel);
        return true;
    });
}

void MixerSoundPlayer::LevelVoice(Voice& voice, float gain) {
    if (!IsVoiceAlive(voice)) return;
    Level& level = _levels[static_cast<std::size_t>(voice.channel)];
    level.step.store(1.0f / (SLEW_SECONDS * static_cast<float>(_frequency)));
    level.target.store(LevelOf(gain));
}

bool MixerSoundPlayer::IsVoiceAlive(const Voice& voice) const {
    return voice.channel >= 0 && _ends[static_cast<std::size_t>(voice.channel)].load() == voice.serial;
}

}  // namespace engine
