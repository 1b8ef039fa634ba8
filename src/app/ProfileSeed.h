#pragma once

namespace fidgo_app {

// Prepares the player's profile before the game reads it, the way a crafted save file would:
// for runs that start from a given level.
class ProfileSeed {
public:
    // Writes `level` as the profile's level into its save file (made from the starting profile
    // when there is none). Call before the arena opens. False (logged) when it cannot be written.
    static bool SetLevel(int level);
};

}  // namespace fidgo_app
