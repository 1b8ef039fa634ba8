#pragma once

#include <string>

namespace engine {

// A sound asset, named as the data names it ("music_arena", "pop_1"). An empty name is "no clip".
struct AudioClip {
    std::string name;

    AudioClip() = default;
    explicit AudioClip(std::string clipName) : name(std::move(clipName)) {}
    bool IsSet() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
