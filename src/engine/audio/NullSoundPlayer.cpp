#include "engine/audio/NullSoundPlayer.h"

namespace engine {

int NullSoundPlayer::Add(Voice voice) {
    const int id = _nextId++;
    _played.push_back(voice.clip.name);
    _voices.emplace(id, std::move(voice));
    return id;
}

int NullSoundPlayer::PlayMusic(const AudioClip& clip, float volume, bool loop, bool keepAcrossWorlds, float, float) {
    if (!clip.IsSet()) return -1;
    return Add(Voice{clip, true, loop, keepAcrossWorlds, false, volume});
}

void NullSoundPlayer::PauseAllMusic() {
    for (auto& [id, voice] : _voices) {
        if (voice.music) voice.paused = true;
    }
}

void NullSoundPlayer::ResumeAllMusic() {
    for (auto& [id, voice] : _voices) {
        if (voice.music) voice.paused = false;
    }
}

void NullSoundPlayer::StopAllMusic() {
    std::erase_if(_voices, [](const auto& entry) { return entry.second.music; });
}

int NullSoundPlayer::PlaySound(const AudioClip& clip, float volume) {
    if (!clip.IsSet()) return -1;
    const int id = _nextId++;
    _played.push_back(clip.name);
    (void)volume;
    return id;  // a one-shot sound of no length has already ended
}

int NullSoundPlayer::PlaySoundLooped(const AudioClip& clip, float volume) {
    if (!clip.IsSet()) return -1;
    return Add(Voice{clip, false, true, false, false, volume});
}

void NullSoundPlayer::Pause(int id) {
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.paused = true;
}

void NullSoundPlayer::Resume(int id) {
    auto it = _voices.find(id);
    if (it != _voices.end()) it->second.paused = false;
}

void NullSoundPlayer::Stop(int id) { _voices.erase(id); }

bool NullSoundPlayer::IsPlaying(int id) const {
    auto it = _voices.find(id);
    return it != _voices.end() && !it->second.paused;
}

void NullSoundPlayer::OnWorldUnload() {
    std::erase_if(_voices, [](const auto& entry) { return !entry.second.keep; });
}

}  // namespace engine
