#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace fidgo {

// One tile of the skin shop: a skin's icon, locked or owned, with a highlight when it is the
// selected one. Tapping it reports its id to the shop.
class ShopItem : public engine::Component {
public:
    static constexpr int NO_SKIN = -1;

    engine::Ref<engine::Button> _selectButton;
    // Shown while the tile is selected.
    engine::Ref<engine::Image> _selectedBackImage;
    engine::Ref<engine::Image> _iconImage;
    std::string _unlockSprite;
    std::string _lockSprite;
    // The tile's skin (a TypeSkinEnum value), NO_SKIN for a tile without one.
    int _id = NO_SKIN;
    // Called with the id when the tile is tapped; may be empty.
    std::function<void(int)> _selectItemAction;

    int Id() const { return _id; }
    // Without both pictures the icon is hidden; otherwise it shows the lock or the skin.
    void Init(int id, const std::string& unlockSprite, const std::string& lockSprite, bool isLock,
              std::function<void(int)> selectItemAction);
    void Select(bool isSelect);
    bool IsSelected() const;
    // The icon shows the owned skin.
    void Unlock();

protected:
    void Awake() override;
};

}  // namespace fidgo
