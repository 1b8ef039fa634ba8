#include "engine/audio/MixerClips.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {

Mix_Chunk* MixerClips::Load(const std::string& name) {
    auto found = _clips.find(name);
    if (found != _clips.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    const std::filesystem::path relative = RelativePath(name);
    if (auto path = Assets::FindFile(relative)) {
        chunk = Mix_LoadWAV(path->string().c_str());
        if (chunk == nullptr) Log::Errorf("{}: cannot be played: {}", path->string(), Mix_GetError());
    } else {
        Log::Errorf("No sound '{}': {} is not in the game's data", name, relative.string());
    }
    _clips.emplace(name, chunk);
    return chunk;
}

std::filesystem::path MixerClips::RelativePath(const std::string& name) {
    return std::filesystem::path("sounds") / (name + ".wav");
}

std::vector<std::int16_t> MixerClips::Resample(const std::int16_t* samples, std::size_t frames, double rate) {
    std::vector<std::int16_t> out;
    if (frames == 0 || rate <= 0) return out;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / rate)) + 1;
    out.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * rate;
        const auto k = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t next = std::min(k + 1, frames - 1);
        const double frac = at - static_cast<double>(k);
        for (std::size_t c = 0; c < 2; ++c) {
            const double value = samples[k * 2 + c] * (1.0 - frac) + samples[next * 2 + c] * frac;
            out[i * 2 + c] = static_cast<std::int16_t>(std::lrint(value));
        }
    }
    return out;
}

Mix_Chunk* MixerClips::Get(const std::string& name, int semitones) {
    Mix_Chunk* base = Load(name);
    semitones = std::clamp(semitones, -12, 12);
    if (base == nullptr || semitones == 0) return base;
    const auto key = std::make_pair(name, semitones);
    auto found = _pitched.find(key);
    if (found != _pitched.end()) return found->second.chunk;
    Pitched pitched;
    const std::size_t frames = base->alen / (2 * sizeof(std::int16_t));
    pitched.samples = Resample(reinterpret_cast<const std::int16_t*>(base->abuf), frames, std::pow(2.0, semitones / 12.0));
    pitched.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                      static_cast<Uint32>(pitched.samples.size() * sizeof(std::int16_t)));
    Mix_Chunk* chunk = pitched.chunk;
    // The chunk points into the vector's buffer, which a move keeps in place.
    _pitched.emplace(key, std::move(pitched));
    return chunk != nullptr ? chunk : base;
}

void MixerClips::Clear() {
    for (auto& [key, pitched] : _pitched) {
        if (pitched.chunk != nullptr) Mix_FreeChunk(pitched.chunk);  // the samples are ours
    }
    _pitched.clear();
    for (auto& [name, chunk] : _clips) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    _clips.clear();
}

std::size_t MixerClips::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, chunk] : _clips) bytes += chunk != nullptr ? chunk->alen : 0;
    for (const auto& [key, pitched] : _pitched) bytes += pitched.samples.size() * sizeof(std::int16_t);
    return bytes;
}

}  // namespace engine
