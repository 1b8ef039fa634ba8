#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fidgo {

// The skin shop's screen: the turning rays behind the showcase, the tile grid, the buy and video
// buttons and the close button.
class ShopScreenTemplates {
public:
    static constexpr int TILES = 9;

    static engine::GameObject* ShopSkin(engine::Transform* parent);
};

}  // namespace fidgo
