/*
 * Converts the player's progress to and from JSON and answers whether a skin is owned. Reading
 * takes the scalar members first, then rebuilds the skin list entry by entry, and last makes sure
 * the current skin is in that list. This order matters: the last step needs both the final current
 * skin and the finished list.
 */
#include "game/profile/PlayerData.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/JsonText.h"

namespace fidgo {

bool PlayerData::Owns(TypeSkinEnum skin) const {
    return std::find(UnlockSkins.begin(), UnlockSkins.end(), skin) != UnlockSkins.end();
}

nlohmann::ordered_json PlayerData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Money"] = Money;
    json["IdLastLevel"] = IdLastLevel;
    json["NickName"] = NickName;
    json["CurrentTypeSkin"] = static_cast<int>(CurrentTypeSkin);
    nlohmann::ordered_json skins = nlohmann::ordered_json::array();
    for (TypeSkinEnum skin : UnlockSkins) skins.push_back(static_cast<int>(skin));
    json["UnlockSkins"] = std::move(skins);
    return json;
}

PlayerData PlayerData::FromJson(const ProfileFieldReader& reader) {
    PlayerData data;
    // A stored -5 becomes 0 and 3000000000 becomes 2147483647, each with a report.
    data.Money = reader.Integer("Money", 0, MAX_MONEY, data.Money);
    data.IdLastLevel = static_cast<std::int32_t>(
        reader.Integer("IdLastLevel", 0, std::numeric_limits<std::int32_t>::max(), data.IdLastLevel));
    data.NickName = reader.String("NickName", data.NickName);
    data.CurrentTypeSkin = static_cast<TypeSkinEnum>(
        reader.Code("CurrentTypeSkin", IsTypeSkinCode, static_cast<int>(data.CurrentTypeSkin)));

    // The default list is cleared only when an array is present. A missing member keeps Skin_1,
    // while an empty array leaves nothing until the current skin is added below.
    if (const auto* skins = reader.Array("UnlockSkins")) {
        data.UnlockSkins.clear();
        const std::string field = reader.FieldPath("UnlockSkins");
        // Each dropped entry is told up to a few; a file of a million gets one line for the rest.
        std::size_t dropped = 0;
        // Counts each dropped entry but reports just the first MAX_TOLD_DROPS, under a path such
        // as "PlayerData.UnlockSkins[3]".
        auto drop = [&](std::size_t i, const std::string& problem) {
            if (++dropped <= MAX_TOLD_DROPS) reader.Report(fmt::format("{}[{}]", field, i), problem);
        };
        for (std::size_t i = 0; i < skins->size(); ++i) {
            const auto& entry = (*skins)[i];
            const auto code = ProfileFieldReader::WholeNumber(entry);
            // The code is tested before the cast, so the list never holds a value without an
            // enumerator. An entry 2.0 passes as code 2; 2.5 or "2" is dropped.
            if (!code || !IsTypeSkinCode(*code)) {
                drop(i, fmt::format("{} is not a skin; dropped", engine::JsonText::Describe(entry)));
                continue;
            }
            const auto skin = static_cast<TypeSkinEnum>(*code);
            // The search covers the entries kept so far, so the first occurrence wins and the
            // file's order is preserved. The list cannot outgrow TYPE_SKIN_COUNT, which keeps this
            // linear search cheap even for a huge array.
            if (data.Owns(skin)) {
                drop(i, fmt::format("skin {} is listed again; dropped", *code));
                continue;
            }
            data.UnlockSkins.push_back(skin);
        }
        // With 11 dropped entries, 8 have been reported singly and this line says "3 more entries
        // dropped".
        if (dropped > MAX_TOLD_DROPS) {
            reader.Report(field, fmt::format("{} more entries dropped", dropped - MAX_TOLD_DROPS));
        }
    }
    // This also runs when the array was missing: a file with current skin 3 and no list ends up
    // owning Skin_1 and Skin_4.
    if (!data.Owns(data.CurrentTypeSkin)) {
        reader.Report(reader.FieldPath("UnlockSkins"),
                      fmt::format("the current skin {} is not owned; added", static_cast<int>(data.CurrentTypeSkin)));
        data.UnlockSkins.push_back(data.CurrentTypeSkin);
    }
    return data;
}

}  // namespace fidgo
