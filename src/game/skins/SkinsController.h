#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/profile/TypeSkinEnum.h"
#include "game/skins/SkinsConfig.h"

namespace fidgo {

class CharacterConfig;
class Skin;

// Which skins are still locked, the skin the next unlock gives, unlocking and wearing skins on
// the player's character, and the shop's showcase model.
class SkinsController : public engine::Component {
public:
    struct ModelView {
        TypeSkinEnum TypeSkin = TypeSkinEnum::Skin_1;
        fidgo::Skin* ModelTransform = nullptr;
    };

    void Init(std::shared_ptr<const SkinsConfig> skinsConfig, const CharacterConfig* playerConfig);
    const SkinsConfig* SkinConfig() const { return _skinsConfig.get(); }
    std::vector<SkinInfo> GetLockSkins() const;
    TypeSkinEnum GenerateIdUnlockSkin() const;
    void UnlockSkin(TypeSkinEnum typeSkin);
    void SetSkin(TypeSkinEnum typeSkin);
    bool IsAllSkinOpen() const;
    void ShowModel(TypeSkinEnum typeSkin);
    void HideShowModel();
    void TestBuySkin();

    // Scene wiring.
    engine::Transform* _cameraTransform = nullptr;
    std::vector<ModelView> _objectsModelView;
    // The fireworks of the shop's won skin, inactive, in the showcase camera's picture.
    std::vector<engine::Transform*> _showcaseFireworks;

private:
    const CharacterConfig* _playerConfig = nullptr;
    std::shared_ptr<const SkinsConfig> _skinsConfig;
};

}  // namespace fidgo
