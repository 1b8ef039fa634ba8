/*
 * Puts a recording fake in place of the notification service and checks what
 * NotificationsController hands to it: the channel on its first frame, reminders with localised
 * text, and cancellation. The fake has to be installed before the controller's first frame,
 * because that frame registers the channel. The service layer owns the fake, and the tests read
 * its lists through a plain pointer.
 */
#include <chrono>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/DesktopNotifications.h"
#include "engine/sdk/NotificationLayer.h"
#include "game/localization/TextTableFixture.h"
#include "game/services/NotificationsController.h"

namespace {

using engine::NotificationChannel;
using fidgo::NotificationsController;
using namespace std::chrono_literals;

// Records what the game asks of the notification service.
class FakeNotificationLayer : public engine::NotificationLayer {
public:
    std::vector<NotificationChannel> channels;
    std::vector<engine::Notification> sent;
    int cancels = 0;
    int updates = 0;

    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Send(const engine::Notification& notification) override { sent.push_back(notification); }
    void CancelAll() override { ++cancels; }
    void Update(engine::Notification::Clock::time_point) override { ++updates; }
};

class NotificationsControllerTest : public fidgo_test::TextTableFixture {
protected:
    void SetUp() override {
        TextTableFixture::SetUp();
        WriteTable("Localization", R"(<reminder_bonus EN="Your bonus is ready" RU="Бонус ждёт"/>)");
        auto layer = std::make_unique<FakeNotificationLayer>();
        // Kept before the move, as the layer takes ownership; the pointer is good until TearDown()
        // installs another layer.
        fake = layer.get();
        engine::NotificationLayer::Install(std::move(layer));
        controller = NotificationsController::Instance();
        // The controller registers its channel in this frame, so each test starts with one frame
        // already counted.
        Frames(1);
    }
    void TearDown() override {
        // The fixture goes down while the fake is still installed. The desktop layer then replaces
        // it, so the next user of the service does not meet this test's fake.
        TextTableFixture::TearDown();
        engine::NotificationLayer::Install(std::make_unique<engine::DesktopNotifications>());
    }

    FakeNotificationLayer* fake = nullptr;
    NotificationsController* controller = nullptr;
};

TEST_F(NotificationsControllerTest, ItsFirstFrameRegistersTheGamesChannel) {
    ASSERT_EQ(fake->channels.size(), 1u);
    const NotificationChannel& channel = fake->channels[0];
    EXPECT_EQ(channel.id, "quorvelstudios");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic Notifications");
    // Compared as a number, so the check holds the enum's value as well as the choice of level.
    EXPECT_EQ(static_cast<int>(channel.importance), 4);
    EXPECT_FALSE(channel.canBypassDnd);
    EXPECT_TRUE(channel.canShowBadge);
    EXPECT_FALSE(channel.enableLights);
    EXPECT_FALSE(channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(static_cast<int>(channel.lockScreenVisibility), 0);

    Frames(3);
    EXPECT_EQ(fake->channels.size(), 1u) << "once";
    // One frame in SetUp() and three here make 4.
    EXPECT_EQ(fake->updates, 4) << "the service hears every frame";
}

TEST_F(NotificationsControllerTest, APlannedReminderCarriesTheLocalisedTextOnTheChannel) {
    struct Case {
        engine::SystemLanguage language;
        float repeatHours;
        // The same span as repeatHours: 1.5 hours is 90 minutes, or 5,400,000 ms. Zero and
        // negative hours both give 0.
        std::chrono::milliseconds repeat;
        const char* text;
    };
    const Case cases[] = {
        {engine::SystemLanguage::English, 24.0f, 24h, "Your bonus is ready"},
        {engine::SystemLanguage::Russian, 1.5f, 90min, "Бонус ждёт"},
        {engine::SystemLanguage::English, 0.0f, 0ms, "Your bonus is ready"},
        {engine::SystemLanguage::English, -3.0f, 0ms, "Your bonus is ready"},
    };
    // Taken once, so that fireTime can be compared for exact equality in each case.
    const auto at = std::chrono::system_clock::now() + 8h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetDevice(c.language);
        // The text table follows the device language when it is next loaded.
        Engine().LoadWorldNow("test");
        controller = NotificationsController::Instance();
        // The same fake serves all the cases, so without this sent[0] would still be the first
        // case's reminder.
        fake->sent.clear();
        controller->UpdatePlan(at, "reminder_bonus", c.repeatHours, "icon_small", "icon_large");
        ASSERT_EQ(fake->sent.size(), 1u);
        const engine::Notification& n = fake->sent[0];
        EXPECT_EQ(n.title, "Fidgo Arena");
        EXPECT_EQ(n.text, c.text);
        EXPECT_EQ(n.smallIcon, "icon_small");
        EXPECT_EQ(n.largeIcon, "icon_large");
        EXPECT_EQ(n.number, 1);
        EXPECT_TRUE(n.shouldAutoCancel);
        EXPECT_EQ(n.fireTime, at);
        EXPECT_EQ(n.repeatInterval, c.repeat);
        EXPECT_EQ(n.channelId, "quorvelstudios");
    }
}

TEST_F(NotificationsControllerTest, DeletingCancelsEverythingAndItSurvivesWorldLoads) {
    controller->DeleteAllNotification();
    // One call cancels everything at the service, with no call per reminder.
    EXPECT_EQ(fake->cancels, 1);
    Engine().LoadWorldNow("test");
    EXPECT_EQ(NotificationsController::Instance(), controller);
}

}  // namespace
