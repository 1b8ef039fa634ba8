/*
 * Turns the configuration asset into two maps keyed by name, clip settings and group limits, and
 * answers lookups from them. Load fetches the JSON and hands it to Read, which gathers errors as
 * it goes and reports them at the end. A name that is not in a map is no error: the lookup gives a
 * neutral value.
 */
#include "engine/audio/SoundSettings.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/ConfigReader.h"

namespace engine {

const SoundSettings::Clip& SoundSettings::ForClip(const std::string& name) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Clip NONE;
    auto found = _clips.find(name);
    return found != _clips.end() ? found->second : NONE;
}

int SoundSettings::GroupLimit(const std::string& group) const {
    auto found = _groups.find(group);
    return found != _groups.end() ? found->second : 0;
}

SoundSettings SoundSettings::Read(const nlohmann::ordered_json& json, const std::string& file) {
    SoundSettings settings;
    ConfigReader reader(json, file);
    if (reader.Has("groups")) {
        const ConfigReader groups = reader.Object("groups");
        for (const auto& [name, value] : groups.Json().items()) {
            // A count that grows across the Int call marks a refused value. Such a group is not
            // stored, so GroupLimit gives 0 for it and it has no limit.
            const std::size_t errors = reader.Errors().size();
            // A group plays at most so many sounds at once; the mixer has a few dozen channels.
            const auto limit = groups.Int(name.c_str(), {1, 64});
            if (reader.Errors().size() > errors) continue;  // not a number, or out of range: said already
            settings._groups[name] = static_cast<int>(limit);
        }
    }
    if (reader.Has("clips")) {
        const ConfigReader clips = reader.Object("clips");
        for (const auto& [name, value] : clips.Json().items()) {
            const ConfigReader fields = clips.Object(name.c_str());
            Clip clip;
            clip.group = fields.String("group", "");
            clip.duckMusic = fields.Float("duckMusic", 1.0f, {0, 1});
            settings._clips[name] = clip;
        }
    }
    reader.Report();
    return settings;
}

SoundSettings SoundSettings::Load() {
    constexpr const char* NAME = "SoundSettings";
    if (!Assets::ConfigExists(NAME)) return {};
    auto json = Assets::LoadConfig(NAME);
    return json ? Read(*json, Assets::ConfigPath(NAME).string()) : SoundSettings{};
}

}  // namespace engine
