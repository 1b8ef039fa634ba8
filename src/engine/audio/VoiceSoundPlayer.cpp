/*
 * Keeps the books for playing sounds, while a derived class makes the actual noise through the
 * voice hooks. Each play builds a Voice, and Start passes it to StartVoice and files it under a
 * fresh id; the other calls look the id up and act on the voice. Volumes, ducking and the paused
 * and held states meet in Gain, whose result is pushed to the voices whenever one of the shared
 * factors changes. Update must run once a frame: it advances the tick that SetSuspended compares
 * against, drops ended voices and moves the ducking.
 */
#include "engine/audio/VoiceSoundPlayer.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Even a stop asked for "at once" gets a few milliseconds, or a cut at full level clicks. So
// does the start of anything that loops: a loop's first sample carries the tails of its end.
constexpr float STOP_FADE_SECONDS = 0.012f;
constexpr float LOOP_START_FADE_SECONDS = 0.02f;
// How fast the music ducks under a fanfare, and how slowly it comes back.
constexpr float DUCK_DOWN_SECONDS = 0.08f;
constexpr float DUCK_UP_SECONDS = 0.6f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// The voice is filed only if it is still alive after starting. A sound that is over at once still
// gets an id, but no entry, so later calls with that id find nothing.
int VoiceSoundPlayer::Start(Voice voice, float pitch, float fadeIn) {
    if (!voice.clip.IsSet()) return -1;
    voice.startTick = _tick;
    if (!StartVoice(voice, Gain(voice), pitch, fadeIn)) return -1;
    const int id = _nextId++;
    if (IsVoiceAlive(voice)) _voices.emplace(id, std::move(voice));
    return id;
}

// Erases the entry, so a caller walking the map must take the next iterator beforehand; erasing
// from a map leaves the others valid.
void VoiceSoundPlayer::End(std::map<int, Voice>::iterator it, float fadeSeconds) {
    Voice& voice = it->second;
    if (IsVoiceAlive(voice)) StopVoice(voice, std::max(fadeSeconds, STOP_FADE_SECONDS));
    _voices.erase(it);
}

int VoiceSoundPlayer::PlayMusic(const AudioClip& clip, float volume, bool loop, bool keepAcrossWorlds, float fadeIn,
                                float fadeOut) {
    if (!clip.IsSet()) return -1;
    // Comes after the clip check, so an unset clip leaves the current music playing.
    StopAllMusic();
    Voice voice;
    voice.clip = clip;
    voice.music = true;
    voice.loop = loop;
    voice.keep = keepAcrossWorlds;
    voice.volume = Clamp01(volume);
    voice.fadeOut = std::max(0.0f, fadeOut);
    return Start(std::move(voice), 1.0f, std::max(LOOP_START_FADE_SECONDS, fadeIn));
}

void VoiceSoundPlayer::PauseAllMusic() {
    for (auto& [id, voice] : _voices) {
        if (!voice.music || voice.paused) continue;
        // A held voice has already been paused by SetSuspended, so only the flag changes; it then
        // stays paused when the hold ends.
        if (!voice.held) PauseVoice(voice);
        voice.paused = true;
    }
}

void VoiceSoundPlayer::Unpause(Voice& voice) {
    // Cleared before Gain is asked, which gives 0 for a voice that is not sounding.
    voice.paused = false;
    if (!voice.held) ResumeVoice(voice, Gain(voice));
}

void VoiceSoundPlayer::ResumeAllMusic() {
    for (auto& [id, voice] : _voices) {
        if (voice.music && voice.paused) Unpause(voice);
    }
}

void VoiceSoundPlayer::StopAllMusic() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        auto next = std::next(it);
        if (it->second.music) End(it, it->second.fadeOut);
        it = next;
    }
}

// Makes room for one more sound: drops ended members, then ends the oldest until fewer than the
// limit remain. With a limit of 4 and 4 alive, one is ended and the new sound becomes the fourth.
void VoiceSoundPlayer::LimitGroup(const std::string& group) {
    const int limit = _settings.GroupLimit(group);
    if (limit <= 0) return;
    std::vector<std::map<int, Voice>::iterator> members;
    for (auto it = _voices.begin(); it != _voices.end();) {
        auto next = std::next(it);
        if (!it->second.music && _settings.ForClip(it->second.clip.name).group == group) {
            if (IsVoiceAlive(it->second)) {
                members.push_back(it);
            } else {
                _voices.erase(it);
            }
        }
        it = next;
    }
    // Ids grow with time: the first members are the oldest.
    for (std::size_t k = 0; members.size() - k >= static_cast<std::size_t>(limit); ++k) End(members[k], 0.0f);
}

int VoiceSoundPlayer::PlaySound(const AudioClip& clip, float volume, float pitch) {
    if (!clip.IsSet()) return -1;
    const std::string& group = _settings.ForClip(clip.name).group;
    if (!group.empty()) LimitGroup(group);
    Voice voice;
    voice.clip = clip;
    voice.volume = Clamp01(volume);
    return Start(std::move(voice), pitch, 0.0f);
}

int VoiceSoundPlayer::PlaySoundLooped(const AudioClip& clip, float volume) {
    if (!clip.IsSet()) return -1;
    Voice voice;
    voice.clip = clip;
    voice.loop = true;
    voice.volume = Clamp01(volume);
    return Start(std::move(voice), 1.0f, LOOP_START_FADE_SECONDS);
}

void VoiceSoundPlayer::Pause(int id) {
    auto it = _voices.find(id);
    if (it == _voices.end() || it->second.paused) return;
    if (!IsVoiceAlive(it->second)) {
        _voices.erase(it);
        return;
    }
    if (!it->second.held) PauseVoice(it->second);
    it->second.paused = true;
}

void VoiceSoundPlayer::Resume(int id) {
    auto it = _voices.find(id);
    if (it == _voices.end() || !it->second.paused) return;
    if (!IsVoiceAlive(it->second)) {
        _voices.erase(it);
        return;
    }
    Unpause(it->second);
}

void VoiceSoundPlayer::Stop(int id) {
    auto it = _voices.find(id);
    if (it != _voices.end()) End(it, it->second.fadeOut);
}

bool VoiceSoundPlayer::IsPlaying(int id) const {
    auto it = _voices.find(id);
    return it != _voices.end() && IsSounding(it->second) && IsVoiceAlive(it->second);
}

// The product of all volume factors: a piece at 0.8 with music volume 0.5, duck 0.3 and master 1
// gets 0.12. Until the first Update everything is at 0.
float VoiceSoundPlayer::Gain(const Voice& voice) const {
    if (!_framed || !IsSounding(voice)) return 0;
    const float group = voice.music ? _musicVolume * _duck : _soundVolume;
    return voice.volume * group * _masterVolume;
}

void VoiceSoundPlayer::LevelAll(bool musicOnly) {
    for (auto& [id, voice] : _voices) {
        if (!musicOnly || voice.music) LevelVoice(voice, Gain(voice));
    }
}

void VoiceSoundPlayer::SetGlobalMusicVolume(float volume) {
    _musicVolume = Clamp01(volume);
    LevelAll(true);
}

void VoiceSoundPlayer::SetGlobalSoundVolume(float volume) {
    _soundVolume = Clamp01(volume);
    LevelAll(false);
}

void VoiceSoundPlayer::SetMasterVolume(float volume) {
    _masterVolume = Clamp01(volume);
    LevelAll(false);
}

// Held and paused are separate flags, so that leaving the hold resumes only voices nobody paused
// by id. At tick 7, a voice started at tick 6 is held and one started at 7 plays on.
void VoiceSoundPlayer::SetSuspended(bool suspended) {
    if (suspended == _suspended) return;
    _suspended = suspended;
    for (auto& [id, voice] : _voices) {
        if (suspended) {
            // What started in this frame belongs to whatever stood the game still.
            if (voice.held || voice.startTick >= _tick) continue;
            if (!voice.paused) PauseVoice(voice);
            voice.held = true;
        } else if (voice.held) {
            voice.held = false;
            if (!voice.paused) ResumeVoice(voice, Gain(voice));
        }
    }
}

void VoiceSoundPlayer::Update(float realDeltaSeconds) {
    ++_tick;
    Settle();
    // Voices started before the first frame were given a gain of 0; this brings them to their real
    // level.
    if (!_framed) {
        _framed = true;
        LevelAll(false);
    }
    float duckTarget = 1;
    for (auto it = _voices.begin(); it != _voices.end();) {
        auto next = std::next(it);
        const Voice& voice = it->second;
        if (!IsVoiceAlive(voice)) {
            _voices.erase(it);
        } else if (!voice.music && IsSounding(voice)) {
            // With several ducking sounds at once the lowest share wins.
            duckTarget = std::min(duckTarget, _settings.ForClip(voice.clip.name).duckMusic);
        }
        it = next;
    }
    // An exact comparison works here, because the clamping below lands on the target itself.
    if (_duck == duckTarget) return;
    const float seconds = duckTarget < _duck ? DUCK_DOWN_SECONDS : DUCK_UP_SECONDS;
    // The times are for a full swing from 1 to 0. Towards 0.3, a frame of 0.016 s moves the duck
    // by 0.2, from 1 to 0.8; coming back from 0.3 to 1 takes 0.42 s. A negative delta counts as
    // zero.
    const float step = std::max(0.0f, realDeltaSeconds) / seconds;
    _duck = duckTarget < _duck ? std::max(duckTarget, _duck - step) : std::min(duckTarget, _duck + step);
    LevelAll(true);
}

void VoiceSoundPlayer::OnWorldUnload() {
    for (auto it = _voices.begin(); it != _voices.end();) {
        auto next = std::next(it);
        const Voice& voice = it->second;
        if (voice.music ? !voice.keep : voice.loop) End(it, voice.fadeOut);
        it = next;
    }
}

// Stops voices with a fade of zero, without the minimum that End applies. A derived class calls it
// from its own destructor, since by the time the base destructor runs the overridden hooks can no
// longer be reached.
void VoiceSoundPlayer::StopEverything() {
    for (auto& [id, voice] : _voices) {
        if (IsVoiceAlive(voice)) StopVoice(voice, 0.0f);
    }
    _voices.clear();
}

}  // namespace engine
