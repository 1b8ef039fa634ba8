/*
 * Holds the one layer in use: Get() makes a DesktopNotifications whenever the holder is empty, so
 * installing null brings the desktop layer back at the next Get().
 */
#include "engine/sdk/NotificationLayer.h"

#include "engine/sdk/DesktopNotifications.h"

namespace engine {
namespace {

std::unique_ptr<NotificationLayer>& Installed() {
    static std::unique_ptr<NotificationLayer> layer;
    return layer;
}

}  // namespace

NotificationLayer& NotificationLayer::Get() {
    if (!Installed()) Installed() = std::make_unique<DesktopNotifications>();
    return *Installed();
}

void NotificationLayer::Install(std::unique_ptr<NotificationLayer> layer) { Installed() = std::move(layer); }

}  // namespace engine
