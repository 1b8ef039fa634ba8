#pragma once

#include <chrono>
#include <memory>

#include "engine/sdk/Notification.h"
#include "engine/sdk/NotificationChannel.h"

namespace engine {

// The local-notification service the game talks to. Main thread only.
class NotificationLayer {
public:
    virtual ~NotificationLayer() = default;

    // Registers a channel, or replaces the one with the same id.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Plans `notification` on its channel. One on a channel that was never registered is
    // refused and logged.
    virtual void Send(const Notification& notification) = 0;
    // Drops every planned notification and closes the shown ones.
    virtual void CancelAll() = 0;
    // Shows what has fallen due by `now`; the game calls it every frame.
    virtual void Update(Notification::Clock::time_point now) = 0;

    // The layer in use: the desktop's notification service until another is installed.
    static NotificationLayer& Get();
    static void Install(std::unique_ptr<NotificationLayer> layer);
};

}  // namespace engine
