/*
 * Holds one skin's template, type, pictures and draw weight, filled by SkinsConfig::Read.
 */
#pragma once

#include <string>

#include "engine/assets/Templates.h"
#include "game/profile/TypeSkinEnum.h"

namespace fidgo {

class Skin;

// One entry of the skin catalogue.
class SkinInfo {
public:
    // The type is qualified because inside this class the plain name Skin means this accessor.
    const engine::TemplateRef<fidgo::Skin>& Skin() const { return _skin; }
    TypeSkinEnum TypeSkin() const { return _typeSkin; }
    const std::string& SkinSprite() const { return _skinSprite; }
    const std::string& SkinLockSprite() const { return _skinLockSprite; }
    float Chance() const { return _chance; }

    engine::TemplateRef<fidgo::Skin> _skin;
    TypeSkinEnum _typeSkin = TypeSkinEnum::Skin_1;
    std::string _skinSprite;
    std::string _skinLockSprite;
    // Relative weight among the locked skins: 3 is drawn three times as often as 1.
    float _chance = 1;
};

}  // namespace fidgo
