#pragma once

#include <chrono>
#include <string>

#include "engine/sdk/NotificationChannel.h"
#include "game/core/Singleton.h"

namespace fidgo {

// Sets up the game's notification channel in its first frame and can plan a repeating reminder
// on it (engine::NotificationLayer). Nothing in the game plans one yet. Survives world loads.
class NotificationsController : public Singleton<NotificationsController> {
public:
    static constexpr const char* ANDROID_CHANNEL_ID = "quorvelstudios";
    static constexpr const char* PRODUCT_NAME = "Fidgo Arena";

    // The channel registered at start.
    static engine::NotificationChannel Channel();

    // Plans a reminder on the channel: the product name over the localised text of the key
    // `message`, shown at `expectedBonusTime` and then every `repeat` hours (none when `repeat`
    // is not positive).
    void UpdatePlan(std::chrono::system_clock::time_point expectedBonusTime, const std::string& message, float repeat,
                    const std::string& smallIcon, const std::string& largeIcon);
    // Cancels every planned and shown notification of the game.
    void DeleteAllNotification();

protected:
    void Awake() override;
    void Start() override;
    // Lets the layer show what has fallen due.
    void Update() override;
};

}  // namespace fidgo
