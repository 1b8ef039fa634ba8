/*
 * Loads sound clips by name, caches them, and prepares what a channel needs to play one at another
 * pitch. Get takes the clip from Load and, for a shifted pitch, pairs its samples with a silent
 * chunk from Silence; the channel's effect later fills that chunk's output through ResampleInto.
 * PitchedFrames sizes the chunk and also tells the effect where a loop wraps, so both sides agree
 * on the length.
 */
#include "engine/audio/MixerClips.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL_mixer.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t FRAME_BYTES = 2 * sizeof(std::int16_t);
constexpr std::size_t LEAST_SILENT_FRAMES = 44100;

}  // namespace

// Pairs with the calloc in Silence, so delete must not be used here.
void MixerClips::FreeSilence::operator()(std::int16_t* samples) const { std::free(samples); }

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
    // A failure is stored as null too, so the file is not searched for again until Clear.
    _clips.emplace(name, chunk);
    return chunk;
}

Mix_Chunk* MixerClips::Silence(std::size_t frames) {
    auto found = _silences.find(frames);
    if (found != _silences.end()) return found->second;
    if (frames > _silentFrames) {
        // The chunks made so far keep pointing into the shorter buffers, which stay.
        const std::size_t length = std::max(frames, LEAST_SILENT_FRAMES);
        auto* samples = static_cast<std::int16_t*>(std::calloc(length, FRAME_BYTES));
        if (samples == nullptr) return nullptr;
        _silentSamples.emplace_back(samples);
        _silentFrames = length;
    }
    // SDL_mixer keeps this pointer without copying, so the buffer must outlive the chunk. A buffer
    // is added only when it is longer than the rest, so the last one always has room.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_silentSamples.back().get()),
                                         static_cast<Uint32>(frames * FRAME_BYTES));
    if (chunk != nullptr) _silences.emplace(frames, chunk);
    return chunk;
}

std::filesystem::path MixerClips::RelativePath(const std::string& name) {
    return std::filesystem::path("sounds") / (name + ".wav");
}

std::size_t MixerClips::PitchedFrames(std::size_t frames, double rate) {
    if (frames == 0 || rate <= 0) return 0;
    // Counts the read positions up to the last frame: 5 frames at rate 2 give floor(4 / 2) + 1 = 3
    // (frames 0, 2, 4), at rate 0.5 they give 9.
    return static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / rate)) + 1;
}

void MixerClips::ResampleInto(const std::int16_t* samples, std::size_t frames, double rate, std::size_t first,
                              std::int16_t* out, std::size_t count) {
    if (frames == 0) {
        std::fill(out, out + count * 2, std::int16_t{0});
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Worked out from the absolute index, not summed up step by step, so pieces join without
        // drift. At rate 0.5, output frame 3 reads position 1.5, the mean of frames 1 and 2.
        const double at = static_cast<double>(first + i) * rate;
        const auto k = std::min(static_cast<std::size_t>(at), frames - 1);
        // The last frame has no successor and blends with itself.
        const std::size_t next = std::min(k + 1, frames - 1);
        const double frac = at - static_cast<double>(k);
        for (std::size_t c = 0; c < 2; ++c) {
            const double value = samples[k * 2 + c] * (1.0 - frac) + samples[next * 2 + c] * frac;
            out[i * 2 + c] = static_cast<std::int16_t>(std::lrint(value));
        }
    }
}

std::vector<std::int16_t> MixerClips::Resample(const std::int16_t* samples, std::size_t frames, double rate) {
    const std::size_t outFrames = PitchedFrames(frames, rate);
    std::vector<std::int16_t> out(outFrames * 2);
    ResampleInto(samples, frames, rate, 0, out.data(), outFrames);
    return out;
}

MixerClips::Playable MixerClips::Get(const std::string& name, int semitones) {
    Playable playable;
    Mix_Chunk* base = Load(name);
    semitones = std::clamp(semitones, -12, 12);
    playable.chunk = base;
    if (base == nullptr || semitones == 0) return playable;
    // Twelve semitones double the speed and minus twelve halve it, so the clamp above keeps the
    // rate within 0.5..2.
    const double rate = std::pow(2.0, semitones / 12.0);
    const std::size_t frames = base->alen / FRAME_BYTES;
    if (frames == 0) return playable;
    Mix_Chunk* silence = Silence(PitchedFrames(frames, rate));
    if (silence == nullptr) return playable;  // at its own pitch rather than not at all
    playable.chunk = silence;
    // Points into the cached clip's own buffer, so a Playable is valid only until Clear.
    playable.source = reinterpret_cast<const std::int16_t*>(base->abuf);
    playable.sourceFrames = frames;
    playable.rate = rate;
    return playable;
}

void MixerClips::Clear() {
    // Silent chunks go before the buffers they point into.
    for (auto& [frames, chunk] : _silences) Mix_FreeChunk(chunk);  // the samples are ours
    _silences.clear();
    _silentSamples.clear();
    // Must be reset with the buffers, or Silence would skip allocating and take the last of an
    // empty list.
    _silentFrames = 0;
    for (auto& [name, chunk] : _clips) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    _clips.clear();
}

std::size_t MixerClips::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, chunk] : _clips) bytes += chunk != nullptr ? chunk->alen : 0;
    return bytes;
}

}  // namespace engine
