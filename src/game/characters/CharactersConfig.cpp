/*
 * Builds the roster that maps a character type to its template, and looks entries up in it. Read
 * turns each data entry into a CharactersInfo, then uses Find to check that both types are
 * present.
 */
#include "game/characters/CharactersConfig.h"

#include "game/core/ConfigAsset.h"

namespace fidgo {

// The pointer leads into the vector, so adding entries afterwards can leave it dangling.
const fidgo::CharactersInfo* CharactersConfig::Find(fidgo::TypeObject typeObject) const {
    for (const auto& info : _charactersInfos) {
        if (info.TypeObject() == typeObject) return &info;
    }
    return nullptr;
}

std::shared_ptr<CharactersConfig> CharactersConfig::Load() { return ConfigAsset<CharactersConfig>::Load(ASSET_NAME); }

bool CharactersConfig::Read(const engine::ConfigReader& reader, CharactersConfig& out) {
    for (const auto& entry : reader.Objects("_charactersInfos")) {
        fidgo::CharactersInfo info;
        const std::string type = entry.String("_typeObject");
        if (type == "Player") {
            info._typeObject = TypeObject::Player;
        } else if (type == "AI") {
            info._typeObject = TypeObject::AI;
        } else {
            entry.Fail("_typeObject", "expected \"Player\" or \"AI\", found " + engine::ConfigReader::Quoted(type));
        }
        const std::string templateName = entry.String("_character");
        // An empty name skips this lookup, which reports only names that were given but match no
        // template.
        if (!templateName.empty() && !engine::Templates::Exists(templateName)) {
            entry.Fail("_character", "no character template named " + engine::ConfigReader::Quoted(templateName));
        }
        info._character = engine::TemplateRef<Character>(templateName);
        out._charactersInfos.push_back(std::move(info));
    }
    // Runs after the loop because the entries may come in any order.
    if (!out.Find(TypeObject::Player)) reader.Fail("_charactersInfos", "has no Player entry");
    if (!out.Find(TypeObject::AI)) reader.Fail("_charactersInfos", "has no AI entry");
    return reader.Ok();
}

}  // namespace fidgo
