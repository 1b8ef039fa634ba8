#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "game/skins/SkinInfo.h"

namespace fidgo {

// The skin catalogue and the price of one unlock: the asset "SkinsConfig".
class SkinsConfig {
public:
    static constexpr const char* ASSET_NAME = "SkinsConfig";

    const std::vector<SkinInfo>& SkinsInfo() const { return _skinsInfos; }
    int CostUnlock() const { return _costUnlock; }
    // The first entry of that type, or null.
    const SkinInfo* Find(TypeSkinEnum typeSkin) const;

    static std::shared_ptr<SkinsConfig> Load();
    // Refuses a catalogue that does not cover Skin_1, names a skin type twice, has a negative
    // weight or names a skin template that does not exist.
    static bool Read(const engine::ConfigReader& reader, SkinsConfig& out);

    std::vector<SkinInfo> _skinsInfos;
    int _costUnlock = 0;
};

}  // namespace fidgo
