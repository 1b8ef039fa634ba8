#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/sdk/NotificationLayer.h"
#include "engine/sdk/NotificationPlan.h"

namespace engine {

// Notifications on a desktop, through the freedesktop notification service of the session
// (libnotify) when one runs; without one each notification that falls due is written to the log
// instead. The service is first reached when a notification falls due, never before, so a game
// that plans nothing never touches the session bus. Notifications fall due while the game runs:
// nothing is left with the desktop to show after it has quit.
class DesktopNotifications : public NotificationLayer {
public:
    struct Options {
        std::string applicationName = "Fidgo Arena";
        // The desktop entry (and icon) the service shows the notifications under.
        std::string desktopEntry = "com.quorvelstudios.fidgo";
    };

    DesktopNotifications() : DesktopNotifications(Options{}) {}
    explicit DesktopNotifications(Options options);
    ~DesktopNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const Notification& notification) override;
    void CancelAll() override;
    void Update(Notification::Clock::time_point now) override;

private:
    // Whether the service can be reached; asked once.
    bool Connect();
    void Show(const Notification& notification);

    Options _options;
    std::map<std::string, NotificationChannel> _channels;
    NotificationPlan _plan;
    enum class ConnectionType { Untried, Connected, Unavailable };
    ConnectionType _connection = ConnectionType::Untried;
    std::vector<void*> _shown;  // NotifyNotification objects, closed by CancelAll
};

}  // namespace engine
