#include "game/profile/SaveFile.h"

#include "engine/core/Base64.h"

namespace fidgo {

std::string SaveFile::Encode(const GameData& data) {
    return engine::Base64::Encode(data.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<GameData> SaveFile::Decode(std::string_view text, const ProfileFieldReader::ProblemSink& problem) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    const auto bytes = engine::Base64::Decode(text);
    // JSON text never holds a raw zero byte; the parser would stop at one and accept a prefix.
    if (!bytes || bytes->find('\0') != std::string::npos) return std::nullopt;
    const auto json = nlohmann::ordered_json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return GameData::FromJson(json, problem);
}

}  // namespace fidgo
