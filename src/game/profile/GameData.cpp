/*
 * Turns the profile record into an ordered JSON object and back. Reading starts from a
 * default-constructed record and hands each default to the field reader as the fallback, so a
 * missing member needs no branch of its own. The player's part goes through a nested reader that
 * shares the problem sink, so its reports carry the full dotted path.
 */
#include "game/profile/GameData.h"

#include <cstdlib>

#include <fmt/format.h>

namespace fidgo {
namespace {

// The float is printed with the fewest digits that identify it and parsed again as a double, which
// the JSON library then prints just as short; a plain cast would carry the float's rounding error
// into the text.
double ShortestDecimal(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

bool IsLanguageCode(std::int64_t code) {
    return code == static_cast<int>(TypeLanguageEnum::English) || code == static_cast<int>(TypeLanguageEnum::Russian);
}

}  // namespace

nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Version"] = Version;
    json["SoundValue"] = ShortestDecimal(SoundValue);
    json["MusicValue"] = ShortestDecimal(MusicValue);
    json["Vibration"] = Vibration;
    json["PlayerData"] = PlayerData.ToJson();
    json["TypeLanguage"] = static_cast<int>(TypeLanguage);
    return json;
}

GameData GameData::FromJson(const nlohmann::ordered_json& json, const ProfileFieldReader::ProblemSink& problem) {
    const ProfileFieldReader reader(json, "", problem);
    GameData data;
    data.Version = reader.String("Version", data.Version);
    data.SoundValue = reader.Unit("SoundValue", data.SoundValue);
    data.MusicValue = reader.Unit("MusicValue", data.MusicValue);
    data.Vibration = reader.Bool("Vibration", data.Vibration);
    // When the nested object is missing or has the wrong type, the default-constructed player
    // stays. The type is qualified because the member of the same name hides it here.
    if (const auto player = reader.Object("PlayerData")) data.PlayerData = fidgo::PlayerData::FromJson(*player);
    // The cast is sound because Code returns either a value that IsLanguageCode accepted or the
    // default's own code.
    data.TypeLanguage = static_cast<TypeLanguageEnum>(
        reader.Code("TypeLanguage", IsLanguageCode, static_cast<int>(data.TypeLanguage)));
    return data;
}

}  // namespace fidgo
