#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The clips of the open mixer, loaded by name from the game's data ("sounds/<name>.wav") on
// first use and kept; a pitched copy is made once per clip and semitone step. The mixer's
// format must be signed 16-bit stereo.
class MixerClips {
public:
    MixerClips() = default;
    ~MixerClips() { Clear(); }
    MixerClips(const MixerClips&) = delete;
    MixerClips& operator=(const MixerClips&) = delete;

    // The clip `semitones` (-12..12) from its own pitch; null when it cannot be loaded (said
    // once per clip in the log).
    Mix_Chunk* Get(const std::string& name, int semitones);
    // Frees every clip; none may be playing.
    void Clear();
    // Where the clip lies in the game's data.
    static std::filesystem::path RelativePath(const std::string& name);
    // Memory held by the samples.
    std::size_t Bytes() const;

    // The samples of `frames` stereo frames read at `rate` times their speed (linear
    // interpolation), for pitching.
    static std::vector<std::int16_t> Resample(const std::int16_t* samples, std::size_t frames, double rate);

private:
    struct Pitched {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* Load(const std::string& name);

    std::map<std::string, Mix_Chunk*> _clips;  // null for a clip that failed
    std::map<std::pair<std::string, int>, Pitched> _pitched;
};

}  // namespace engine
