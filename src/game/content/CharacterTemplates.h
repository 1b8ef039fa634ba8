#pragma once

namespace fidgo {

// The characters: the templates "Player" and "Bot". A body capsule on the Character layer, a
// sensor at the feet (landings) and one around the legs (walking into bubbles) on the Sensor
// layer, a nickname label, the holders the skin goes into, and the companion components.
class CharacterTemplates {
public:
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* BOT = "Bot";
    static constexpr float BODY_RADIUS = 0.38f;
    static constexpr float BODY_HEIGHT = 1.3f;
    static constexpr float LABEL_HEIGHT = 1.95f;
    // The player's ring: its outer radius, and its height over the feet (above the raised bubbles).
    static constexpr float MARKER_RADIUS = 0.72f;
    static constexpr float MARKER_HEIGHT = 0.46f;

    static void RegisterAll();
};

}  // namespace fidgo
