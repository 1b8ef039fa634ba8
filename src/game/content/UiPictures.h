#pragma once

namespace engine {
class UiAtlas;
}

namespace fidgo {

// The pictures of the game's UI (the names of UiSprites), painted in code onto the UI atlas:
// bright, clean shapes with a soft shade toward their bottom, white where the image's colour
// tints them and in their own colours where the colour is the picture (the coin, the cheers).
// Button faces and the switch's track are nine-sliced so that they stretch to any width with
// round ends.
class UiPictures {
public:
    // Registers every picture on the shared atlas (painted when a drawing backend first needs
    // them). False, logged, when one does not fit.
    static bool Register();
    static bool Register(engine::UiAtlas& atlas);
};

}  // namespace fidgo
