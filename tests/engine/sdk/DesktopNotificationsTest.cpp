/*
 * Sends reminders to the desktop notification layer with no session bus to deliver them, and looks
 * in the captured log for what it does instead. Time is passed to Update as an argument, so the
 * tests move hours ahead without waiting. A channel has to be registered before a notification for
 * it is sent.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdk/DesktopNotifications.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

namespace {

using engine::DesktopNotifications;
using engine::Notification;
using testing_support::ScopedEnvironment;
using namespace std::chrono_literals;

// No session bus: the layer must neither reach nor start one.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }

    static engine::NotificationChannel Channel(const char* id) {
        engine::NotificationChannel channel;
        channel.id = id;
        return channel;
    }
    // The channel defaults to the one the tests register; another name gives a notification that
    // should be refused.
    static Notification Reminder(Notification::Clock::time_point at, const char* channel = "game") {
        Notification notification;
        notification.title = "Fidgo Arena";
        notification.text = "Your bonus is ready";
        notification.fireTime = at;
        notification.channelId = channel;
        return notification;
    }

    // Members are built in the order they are declared, so the three variables are cleared before
    // _layer exists and restored after it is gone. Moving _layer above them would let it see the
    // real desktop.
    ScopedEnvironment _bus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    ScopedEnvironment _runtime{"XDG_RUNTIME_DIR", std::nullopt};
    ScopedEnvironment _display{"DISPLAY", std::nullopt};
    testing_support::LogCapture _logs;
    DesktopNotifications _layer;
    // Read once, so each time in a test is an exact distance from the same moment.
    const Notification::Clock::time_point _now = Notification::Clock::now();
};

TEST_F(DesktopNotificationsTest, WithoutANotificationServiceDueNotificationsGoToTheLog) {
    _layer.RegisterChannel(Channel("game"));
    _layer.Send(Reminder(_now + 1h));
    _layer.Update(_now);
    EXPECT_EQ(_logs.CountContaining("Your bonus is ready"), 0) << "not due yet";
    EXPECT_EQ(_logs.CountContaining("session bus"), 0) << "nothing due: the bus is not even looked for";

    // A notification is due at its fire time exactly, not just after it.
    _layer.Update(_now + 1h);
    EXPECT_EQ(_logs.Count("Notification: Fidgo Arena: Your bonus is ready"), 1);
    EXPECT_EQ(_logs.CountContaining("No session bus"), 1);
    _layer.Update(_now + 2h);
    EXPECT_EQ(_logs.Count("Notification: Fidgo Arena: Your bonus is ready"), 1) << "a one-shot reminder shows once";
}

TEST_F(DesktopNotificationsTest, UnknownChannelsAreRefusedAndCancelDropsThePlan) {
    _layer.Send(Reminder(_now, "nowhere"));
    // The refusal is logged by Send itself; no Update has run yet.
    EXPECT_EQ(_logs.Count("Notification refused: no channel \"nowhere\""), 1);

    _layer.RegisterChannel(Channel("game"));
    _layer.Send(Reminder(_now + 1h));
    _layer.CancelAll();
    // The moment at which the cancelled reminder would have been due.
    _layer.Update(_now + 1h);
    EXPECT_EQ(_logs.CountContaining("Your bonus is ready"), 0);
}

}  // namespace
