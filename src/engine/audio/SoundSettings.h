#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// How clips behave when played, from the configuration asset "SoundSettings":
//   { "groups": { "pop": 4 },
//     "clips":  { "pop_1": { "group": "pop" }, "win": { "duckMusic": 0.3 } } }
// A group holds at most its number of sounds at once (a new one ends the oldest); a clip with
// `duckMusic` lowers the music to that share of its volume while it plays. Clips not named play
// with no group and no ducking.
class SoundSettings {
public:
    struct Clip {
        std::string group;
        float duckMusic = 1;
    };

    const Clip& ForClip(const std::string& name) const;
    // 0 for a group without a limit.
    int GroupLimit(const std::string& group) const;

    // Bad fields are reported (file and field) and left at their defaults.
    static SoundSettings Read(const nlohmann::ordered_json& json, const std::string& file);
    // The asset "SoundSettings", or no settings when the game has none.
    static SoundSettings Load();

private:
    std::map<std::string, Clip> _clips;
    std::map<std::string, int> _groups;
};

}  // namespace engine
