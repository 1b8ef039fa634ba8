/*
 * Connects the game to engine::NotificationLayer. Start registers the channel, Update hands the
 * layer the current time, and UpdatePlan builds a notification and sends it. Channel and plan are
 * tied together by ANDROID_CHANNEL_ID, so both must keep using that constant. Fire times and the
 * time given in Update come from the same system_clock, so a plan is made in wall-clock time and
 * not in time since start.
 */
#include "game/services/NotificationsController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/sdk/NotificationLayer.h"
#include "game/localization/DLocalizationManager.h"

namespace fidgo {

engine::NotificationChannel NotificationsController::Channel() {
    engine::NotificationChannel channel;
    channel.id = ANDROID_CHANNEL_ID;
    channel.name = "Default Channel";
    channel.description = "Generic Notifications";
    channel.importance = engine::NotificationChannel::ImportanceType::High;
    channel.canBypassDnd = false;
    channel.canShowBadge = true;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern.clear();
    channel.lockScreenVisibility = engine::NotificationChannel::LockScreenVisibilityType::Private;
    return channel;
}

void NotificationsController::Awake() { engine::Engine::Current().MarkPersistent(*GetGameObject()); }

void NotificationsController::Start() { engine::NotificationLayer::Get().RegisterChannel(Channel()); }

void NotificationsController::Update() { engine::NotificationLayer::Get().Update(std::chrono::system_clock::now()); }

void NotificationsController::UpdatePlan(std::chrono::system_clock::time_point expectedBonusTime,
                                         const std::string& message, float repeat, const std::string& smallIcon,
                                         const std::string& largeIcon) {
    engine::Notification notification;
    notification.title = PRODUCT_NAME;
    notification.text = DLocalizationManager::Instance()->GetLocalText(message);
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    notification.number = 1;
    notification.shouldAutoCancel = true;
    notification.fireTime = expectedBonusTime;
    // The finite check also turns away NaN and infinity, which cannot be converted to whole
    // milliseconds. For these, as for zero and negative values, repeatInterval keeps its default.
    if (std::isfinite(repeat) && repeat > 0) {
        // ratio<3600> makes the unit one hour: a `repeat` of 1.5 becomes 5,400,000 ms.
        notification.repeatInterval = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::duration<double, std::ratio<3600>>(repeat));
    }
    notification.channelId = ANDROID_CHANNEL_ID;
    engine::NotificationLayer::Get().Send(notification);
}

void NotificationsController::DeleteAllNotification() { engine::NotificationLayer::Get().CancelAll(); }

}  // namespace fidgo
