#pragma once

namespace fidgo {

// Names of the game's sound clips (engine::AudioClip), as the sound data ships them.
struct SoundNames {
    // Music.
    static constexpr const char* MUSIC_MENU = "music_menu";
    static constexpr const char* MUSIC_ARENA = "music_arena";
    static constexpr const char* MUSIC_ARENA_2 = "music_arena_2";
    // The match.
    static constexpr const char* POP_1 = "pop_1";
    static constexpr const char* POP_2 = "pop_2";
    static constexpr const char* POP_3 = "pop_3";
    static constexpr const char* STEAL = "steal";        // a bubble taken from another owner
    static constexpr const char* JUMP = "jump";
    static constexpr const char* LAND = "land";
    static constexpr const char* FALL = "fall";          // the player drops off the platform
    static constexpr const char* FIREWORKS = "fireworks";
    static constexpr const char* ULTIMATE_LOOP = "ultimate_loop";
    // The screens.
    static constexpr const char* BUTTON_CLICK = "button_click";
    static constexpr const char* TOGGLE = "toggle";
    static constexpr const char* SCREEN_OPEN = "screen_open";  // a dialog or panel appears
    static constexpr const char* WIN = "win";                  // the win fanfare
    static constexpr const char* FAIL = "fail";
    static constexpr const char* COIN = "coin";                // money counting up
    static constexpr const char* CHEER = "cheer";
    static constexpr const char* COUNTDOWN_TICK = "countdown_tick";  // looped under an offer
    static constexpr const char* REBIRTH = "rebirth";
    static constexpr const char* ROULETTE_LOOP = "roulette_loop";
    static constexpr const char* BUY = "buy";
};

}  // namespace fidgo
