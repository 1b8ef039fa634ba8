/*
 * Plans notifications on registered channels and hands them to the session's notification service,
 * or to the log, as they fall due. Send() puts a notification in the plan if its channel is known;
 * Update() takes out what is due and passes it to Show(), which calls Connect() first. The answer
 * of Connect() is settled at the first attempt and kept for the object's life. A notification the
 * service accepted is held in _shown, so that CancelAll() can close it.
 */
#include "engine/sdk/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A session bus that can be reached without starting one: GLib would otherwise launch a bus of
// its own for a process that has none.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != 0) {
        return true;
    }
    // An empty address counts as unset. The fallback is the socket "bus" in the runtime folder:
    // XDG_RUNTIME_DIR=/run/user/1000 gives /run/user/1000/bus. With the error code passed, a
    // missing file is a plain false, not an exception.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') return false;
    std::error_code ec;
    return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

NotifyUrgency UrgencyOf(NotificationChannel::ImportanceType importance) {
    // High is the loudest a channel gets here; critical notifications would ignore
    // do-not-disturb, which the game's channels may not.
    return importance <= NotificationChannel::ImportanceType::Low ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL;
}

}  // namespace

DesktopNotifications::DesktopNotifications(Options options) : _options(std::move(options)) {}

DesktopNotifications::~DesktopNotifications() {
    for (void* shown : _shown) g_object_unref(G_OBJECT(shown));
    // Pairs with the notify_init() in Connect(), which undoes its own when no service answers, so
    // Unavailable has nothing left to undo.
    if (_connection == ConnectionType::Connected) notify_uninit();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    _channels[channel.id] = channel;
    Log::Infof("Notification channel \"{}\" registered", channel.id);
}

void DesktopNotifications::Send(const Notification& notification) {
    if (_channels.find(notification.channelId) == _channels.end()) {
        Log::Errorf("Notification refused: no channel \"{}\"", notification.channelId);
        return;
    }
    _plan.Add(notification);
}

void DesktopNotifications::CancelAll() {
    _plan.Clear();
    for (void* shown : _shown) {
        auto* object = static_cast<NotifyNotification*>(shown);
        notify_notification_close(object, nullptr);
        g_object_unref(G_OBJECT(object));
    }
    _shown.clear();
}

void DesktopNotifications::Update(Notification::Clock::time_point now) {
    if (_plan.Planned().empty()) return;
    for (const Notification& due : _plan.TakeDue(now)) Show(due);
}

bool DesktopNotifications::Connect() {
    if (_connection != ConnectionType::Untried) return _connection == ConnectionType::Connected;
    // Set before the checks so that a failed one is final: later notifications go straight to the
    // log without asking the bus again.
    _connection = ConnectionType::Unavailable;
    if (!HasSessionBus()) {
        Log::Warning("No session bus: notifications go to the log");
        return false;
    }
    if (!notify_init(_options.applicationName.c_str())) {
        Log::Warning("The notification library could not start: notifications go to the log");
        return false;
    }
    char* name = nullptr;
    if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
        Log::Warning("No notification service runs: notifications go to the log");
        notify_uninit();
        return false;
    }
    Log::Infof("Notifications go to {}", name != nullptr ? name : "the notification service");
    g_free(name);
    _connection = ConnectionType::Connected;
    return true;
}

void DesktopNotifications::Show(const Notification& notification) {
    if (!Connect()) {
        Log::Infof("Notification: {}: {}", notification.title, notification.text);
        return;
    }
    const std::string& icon = !notification.largeIcon.empty()   ? notification.largeIcon
                              : !notification.smallIcon.empty() ? notification.smallIcon
                                                                : _options.desktopEntry;
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.text.c_str(), icon.c_str());
    // Looked up now as well as in Send(), so a channel registered again in the meantime counts
    // with its new importance: Low (2) gives low urgency, Default (3) and High (4) normal.
    const auto channel = _channels.find(notification.channelId);
    if (channel != _channels.end()) notify_notification_set_urgency(shown, UrgencyOf(channel->second.importance));
    // The hint takes over the floating GVariant, so nothing here frees it.
    notify_notification_set_hint(shown, "desktop-entry", g_variant_new_string(_options.desktopEntry.c_str()));
    if (!notification.shouldAutoCancel) notify_notification_set_hint(shown, "resident", g_variant_new_boolean(TRUE));
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        Log::Errorf("Notification not shown: {}", error != nullptr ? error->message : "unknown error");
        if (error != nullptr) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
        return;
    }
    // The reference from notify_notification_new() passes to _shown; CancelAll() or the destructor
    // releases it.
    _shown.push_back(shown);
}

}  // namespace engine
