#pragma once

#include <string>
#include <vector>

namespace engine {

// A channel of notifications and how they may reach the player. On a desktop only the
// importance has an effect (it sets the urgency); the other properties are kept as given.
struct NotificationChannel {
    enum class ImportanceType { None = 0, Low = 2, Default = 3, High = 4 };
    enum class LockScreenVisibilityType { Secret = -1, Private = 0, Public = 1 };

    std::string id;
    std::string name;
    std::string description;
    ImportanceType importance = ImportanceType::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long> vibrationPattern;
    LockScreenVisibilityType lockScreenVisibility = LockScreenVisibilityType::Public;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

}  // namespace engine
