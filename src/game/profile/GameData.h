#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/profile/PlayerData.h"
#include "game/profile/ProfileFieldReader.h"
#include "game/profile/TypeLanguageEnum.h"

namespace fidgo {

// The profile record, the root of the save file. Members in the order in which they are written.
class GameData {
public:
    static constexpr const char* VERSION = "1.0";

    // Written, and not compared with anything on reading.
    std::string Version = VERSION;
    // Volumes in 0..1 (the settings screen stores 0 or 1).
    float SoundValue = 1;
    float MusicValue = 1;
    bool Vibration = true;
    fidgo::PlayerData PlayerData;
    TypeLanguageEnum TypeLanguage = TypeLanguageEnum::English;

    // The JSON object of the save file, keys in member order. A volume is written as the shortest
    // decimal that reads back as the same float (0.3, not 0.30000001192092896).
    nlohmann::ordered_json ToJson() const;
    // Reads a JSON object (callers check that it is one). Members it lacks keep the defaults of
    // a new record, keys the record does not have are ignored, damaged members are repaired and
    // reported (ProfileFieldReader, PlayerData::FromJson): volumes clamped into 0..1, unknown
    // language codes replaced by English.
    static GameData FromJson(const nlohmann::ordered_json& json, const ProfileFieldReader::ProblemSink& problem);

    bool operator==(const GameData&) const = default;
};

}  // namespace fidgo
