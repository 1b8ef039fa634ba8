#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/device/SystemLanguage.h"

namespace engine {

// Device and application services the game asks for: language, keep-awake, back key, browser,
// haptics, whether the application is shown. Backed by SDL in the window build and by plain
// state headless.
class Device {
public:
    // The device language: the --lang override when set, else SDL's preferred locales, else the
    // environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage Language();
    static void SetLanguageOverride(SystemLanguage language);
    static void ClearLanguageOverride();

    // Keep the screen from dimming or sleeping while the game runs.
    static void SetKeepAwake(bool keepAwake);
    static bool IsKeepAwake();

    // True in the frame in which the back key (Escape) went down; set by the input system.
    static bool BackKeyDown();
    static void SetBackKeyDown(bool down);
    // An overlay over the whole game (a video break) takes the back key while it is up: the taker
    // hears each press and BackKeyDown stays false, so the game's screens never see it. An empty
    // taker gives the key back.
    static void SetBackKeyTaker(std::function<void()> taker);

    // Opens an address in the system browser: only a plain https address (WebAddress) on a host
    // the game allowed, in the form WebAddress gives it; anything else is refused and logged
    // without repeating the address.
    static bool OpenUrl(const std::string& url);
    // Allows the host of `url` (the game's own links, from its data, at start-up); false when
    // `url` is no plain https address.
    static bool AllowAddressHost(const std::string& url);
    static void ClearAllowedHosts();
    // Tests and headless runs replace the opener.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // A short medium-strength vibration (gamepad rumble when one exists).
    static void HapticMedium();
    static int HapticCount();
    // Plays the vibrations (the window build's pads); an empty handler plays none.
    static void SetHapticHandler(std::function<void()> handler);

    // Whether the player can see and use the game: false while its window is minimised, hidden
    // or without the input focus. It starts shown; the window reports changes, and Shown and
    // Hidden are raised on each change (never twice in a row).
    static bool IsShown();
    static void SetShown(bool shown);
    static Event<>& Shown();
    static Event<>& Hidden();
};

}  // namespace engine
