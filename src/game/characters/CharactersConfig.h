#pragma once

#include <memory>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "game/characters/CharactersInfo.h"

namespace fidgo {

// The character templates by type: the asset "CharactersConfig".
class CharactersConfig {
public:
    static constexpr const char* ASSET_NAME = "CharactersConfig";

    const std::vector<fidgo::CharactersInfo>& CharactersInfo() const { return _charactersInfos; }
    // The first entry of that type, or null.
    const fidgo::CharactersInfo* Find(fidgo::TypeObject typeObject) const;

    static std::shared_ptr<CharactersConfig> Load();
    // Refuses a roster without a Player or an AI entry, or one naming a missing template.
    static bool Read(const engine::ConfigReader& reader, CharactersConfig& out);

    std::vector<fidgo::CharactersInfo> _charactersInfos;
};

}  // namespace fidgo
