#pragma once

namespace fidgo {

// Names of the pictures of the UI atlas (engine::Image::sprite). Every picture is painted in
// code at start-up, white or in its own colours, and tinted by the image's colour. Plain
// rounded panels need no sprite: an empty sprite with a corner radius draws one.
struct UiSprites {
    // Shapes.
    static constexpr const char* CIRCLE = "circle";                // a filled disc
    static constexpr const char* RING = "ring";                    // a thick circle outline
    static constexpr const char* PILL = "pill";                    // a button face, nine-sliced
    static constexpr const char* PILL_PRESSED = "pill_pressed";    // the same, pushed in
    static constexpr const char* TOGGLE_TRACK = "toggle_track";    // a switch's track
    static constexpr const char* TOGGLE_KNOB = "toggle_knob";      // a switch's knob
    static constexpr const char* BUBBLE = "bubble";                // a shiny progress bubble
    static constexpr const char* GLOW = "glow";                    // a soft radial glow
    static constexpr const char* RAYS = "rays";                    // a burst of light rays
    static constexpr const char* GRADIENT = "gradient";            // white at the top to clear
    static constexpr const char* JOYSTICK_RING = "joystick_ring";
    static constexpr const char* JOYSTICK_KNOB = "joystick_knob";
    static constexpr const char* CONFETTI = "confetti";            // one paper piece
    // Icons.
    static constexpr const char* ICON_COIN = "icon_coin";
    static constexpr const char* ICON_GEAR = "icon_gear";
    static constexpr const char* ICON_NOTE = "icon_note";          // music
    static constexpr const char* ICON_SPEAKER = "icon_speaker";    // sound
    static constexpr const char* ICON_VIBRATION = "icon_vibration";
    static constexpr const char* ICON_PATTERNS = "icon_patterns";
    static constexpr const char* ICON_VIDEO = "icon_video";
    static constexpr const char* ICON_LOCK = "icon_lock";
    static constexpr const char* ICON_TROPHY = "icon_trophy";
    static constexpr const char* ICON_CLOSE = "icon_close";
    static constexpr const char* ICON_PLAY = "icon_play";
    static constexpr const char* ICON_SHOP = "icon_shop";
    static constexpr const char* ICON_CLOCK = "icon_clock";
    static constexpr const char* ICON_HEART = "icon_heart";
    static constexpr const char* ICON_CHECK = "icon_check";
    static constexpr const char* ICON_PENCIL = "icon_pencil";
    static constexpr const char* ICON_EXIT = "icon_exit";
    // The shop's skins: "skin_1" ... "skin_9" (as the skin catalogue names them) and the one
    // picture of a skin not owned yet.
    static constexpr const char* SKIN_PREFIX = "skin_";
    static constexpr const char* SKIN_LOCKED = "skin_locked";
    // The cheers shown when the player grows: a star burst, a thumbs-up, a crown.
    static constexpr const char* CHEER_1 = "cheer_1";
    static constexpr const char* CHEER_2 = "cheer_2";
    static constexpr const char* CHEER_3 = "cheer_3";
};

}  // namespace fidgo
