/*
 * Runs one shop tile: taps on its button go out with the stored id through a callback, while the
 * icon and the highlight change only when the owner calls in.
 */
#include "game/skins/ShopItem.h"

#include "engine/core/GameObject.h"

namespace fidgo {

void ShopItem::Awake() {
    engine::Button* button = _selectButton.Get();
    if (button == nullptr) return;
    // Clearing first keeps a repeated setup from reporting one tap twice. The id and callback are
    // read at click time, so Init may come later.
    button->onClick.Clear();
    button->onClick.Add(this, [this] {
        if (_selectItemAction) _selectItemAction(_id);
    });
}

void ShopItem::Init(int id, const std::string& unlockSprite, const std::string& lockSprite, bool isLock,
                    std::function<void(int)> selectItemAction) {
    _unlockSprite = unlockSprite;
    _lockSprite = lockSprite;
    _id = id;
    _selectItemAction = std::move(selectItemAction);
    engine::Image* icon = _iconImage.Get();
    // The id and callback are already stored here, so a tile without an icon still reports taps.
    if (icon == nullptr) return;
    const bool pictured = !unlockSprite.empty() && !lockSprite.empty();
    icon->GetGameObject()->SetActive(pictured);
    if (pictured) icon->sprite = isLock ? lockSprite : unlockSprite;
}

void ShopItem::Select(bool isSelect) {
    if (engine::Image* back = _selectedBackImage.Get()) back->GetGameObject()->SetActive(isSelect);
}

bool ShopItem::IsSelected() const {
    const engine::Image* back = _selectedBackImage.Get();
    return back != nullptr && back->GetGameObject()->IsActiveSelf();
}

void ShopItem::Unlock() {
    if (engine::Image* icon = _iconImage.Get()) icon->sprite = _unlockSprite;
}

}  // namespace fidgo
