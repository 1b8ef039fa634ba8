#pragma once

namespace engine {
class UiPainter;
}

namespace fidgo {

// The shop's pictures of the skins, painted in their own colours on 100 design units: the
// player's bean with the accessory of each skin (the models' looks, drawn flat), and one
// locked picture for every skin not owned yet.
class SkinIcons {
public:
    static constexpr int COUNT = 9;

    // Skin `index` (0 for Skin_1, the sprout, ... 8 for Skin_9, the halo and wings).
    static void Skin(engine::UiPainter& p, int index);
    // A shadowed bean with a lock over it.
    static void Locked(engine::UiPainter& p);
};

}  // namespace fidgo
