/*
 * Wakes app events, notifications and the safe area in turn, each only if it is not awake yet,
 * then leaves the videos to AdsObjects.
 */
#include "game/content/ServiceObjects.h"

#include "game/content/AdsObjects.h"
#include "game/services/AppEventsAnalytics.h"
#include "game/services/NotificationsController.h"
#include "game/services/SafeAreaZone.h"

namespace fidgo {

void ServiceObjects::Build() {
    if (!AppEventsAnalytics::IsAwake()) AppEventsAnalytics::Instance();
    if (!NotificationsController::IsAwake()) NotificationsController::Instance();
    if (!SafeAreaZone::IsAwake()) SafeAreaZone::Instance();
    AdsObjects::Build();
}

}  // namespace fidgo
