#pragma once

namespace fidgo {

// Registers everything the game's data refers to by name: the physics layers, the skins, the
// platforms, the characters, the screens and the UI's pictures. Call once at start-up, before the
// first world.
class Content {
public:
    // False (with the reasons in the log) when the game's data is unusable.
    static bool Register();
};

}  // namespace fidgo
