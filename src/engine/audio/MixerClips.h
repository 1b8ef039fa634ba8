#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// The clips of the open mixer, loaded by name from the game's data ("sounds/<name>.wav") on
// first use and kept. A pitched clip keeps no samples of its own: its chunk is silence of the
// pitched length, and the channel that plays it writes the clip's samples over it, read faster
// or slower (ResampleInto), so that every pitch of every clip costs no more than the clip. The
// mixer's format must be signed 16-bit stereo.
class MixerClips {
public:
    // What a channel plays for a clip at a pitch.
    struct Playable {
        Mix_Chunk* chunk = nullptr;  // null when the clip cannot be loaded
        // For a pitched clip: the samples to read and how fast; null for a clip played as it is.
        const std::int16_t* source = nullptr;
        std::size_t sourceFrames = 0;
        double rate = 1.0;
    };

    MixerClips() = default;
    ~MixerClips() { Clear(); }
    MixerClips(const MixerClips&) = delete;
    MixerClips& operator=(const MixerClips&) = delete;

    // The clip `semitones` (-12..12) from its own pitch; no chunk when it cannot be loaded (said
    // once per clip in the log).
    Playable Get(const std::string& name, int semitones);
    // Frees every clip; none may be playing.
    void Clear();
    // Where the clip lies in the game's data.
    static std::filesystem::path RelativePath(const std::string& name);
    // Memory held by the samples.
    std::size_t Bytes() const;

    // Stereo frames of `frames` read at `rate` times their speed.
    static std::size_t PitchedFrames(std::size_t frames, double rate);
    // Frames [first, first + count) of the samples of `frames` stereo frames read at `rate` times
    // their speed (linear interpolation), into `out`; the same samples in pieces as at once.
    static void ResampleInto(const std::int16_t* samples, std::size_t frames, double rate, std::size_t first,
                             std::int16_t* out, std::size_t count);
    // The whole clip read at `rate` times its speed.
    static std::vector<std::int16_t> Resample(const std::int16_t* samples, std::size_t frames, double rate);

private:
    struct FreeSilence {
        void operator()(std::int16_t* samples) const;
    };
    Mix_Chunk* Load(const std::string& name);
    // A chunk of `frames` silent frames.
    Mix_Chunk* Silence(std::size_t frames);

    std::map<std::string, Mix_Chunk*> _clips;  // null for a clip that failed
    std::map<std::size_t, Mix_Chunk*> _silences;  // by length in frames
    // Zeros the silent chunks point into, the longest last. Allocated cleared, at least a
    // second long, and only ever read: the allocator maps a block that large from the system,
    // whose untouched pages cost no memory.
    std::vector<std::unique_ptr<std::int16_t, FreeSilence>> _silentSamples;
    std::size_t _silentFrames = 0;  // of the longest
};

}  // namespace engine
