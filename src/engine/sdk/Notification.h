#pragma once

#include <chrono>
#include <string>

namespace engine {

// One notification, planned on a channel: shown at `fireTime`, then again every
// `repeatInterval` when that is positive.
struct Notification {
    using Clock = std::chrono::system_clock;

    std::string title;
    std::string text;
    // Icon names of the desktop's icon theme, or paths; empty for the game's own icon.
    std::string smallIcon;
    std::string largeIcon;
    int number = 0;
    // Closed when the player clicks it; otherwise it stays until dismissed.
    bool shouldAutoCancel = true;
    Clock::time_point fireTime;
    std::chrono::milliseconds repeatInterval{0};
    std::string channelId;

    friend bool operator==(const Notification&, const Notification&) = default;
};

}  // namespace engine
