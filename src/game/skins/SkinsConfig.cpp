/*
 * Loads the skin catalogue and checks it while reading. Read reports a problem and carries on with
 * the next field or entry, so one pass can collect several errors, and the verdict comes only at
 * the end. The output is filled even when the result is false, so callers must look at the result
 * first.
 */
#include "game/skins/SkinsConfig.h"

#include <set>

#include "game/core/ConfigAsset.h"
#include "game/profile/PlayerData.h"

namespace fidgo {

const SkinInfo* SkinsConfig::Find(TypeSkinEnum typeSkin) const {
    for (const auto& info : _skinsInfos) {
        if (info.TypeSkin() == typeSkin) return &info;
    }
    return nullptr;
}

std::shared_ptr<SkinsConfig> SkinsConfig::Load() { return ConfigAsset<SkinsConfig>::Load(ASSET_NAME); }

bool SkinsConfig::Read(const engine::ConfigReader& reader, SkinsConfig& out) {
    std::set<int> seen;
    for (const auto& entry : reader.Objects("_skinsInfos")) {
        SkinInfo info;
        const std::string skin = entry.String("_skin");
        // An empty name passes this check; only a name that is given must match a template.
        if (!skin.empty() && !engine::Templates::Exists(skin)) entry.Fail("_skin", "no skin template named " + engine::ConfigReader::Quoted(skin));
        info._skin = engine::TemplateRef<Skin>(skin);
        // Comparing the error count around the read keeps a type that failed its own check from
        // being reported as a duplicate too, or from entering the set.
        const std::size_t errorsBefore = entry.Errors().size();
        const auto type = entry.Int("_typeSkin", {0, static_cast<double>(TypeSkinEnum::Skin_9)});
        if (entry.Errors().size() == errorsBefore && !seen.insert(static_cast<int>(type)).second) {
            entry.Fail("_typeSkin", "skin type " + std::to_string(type) + " is listed twice");
        }
        info._typeSkin = static_cast<TypeSkinEnum>(type);
        info._skinSprite = entry.String("_skinSprite", "");
        info._skinLockSprite = entry.String("_skinLockSprite", "");
        info._chance = entry.Float("_chance", 1, {0, 1000});
        out._skinsInfos.push_back(std::move(info));
    }
    out._costUnlock = static_cast<int>(reader.Int("_costUnlock", {0, static_cast<double>(PlayerData::MAX_MONEY)}));
    if (!seen.count(static_cast<int>(TypeSkinEnum::Skin_1))) {
        reader.Fail("_skinsInfos", "must contain Skin_1, the skin every new player wears");
    }
    return reader.Ok();
}

}  // namespace fidgo
