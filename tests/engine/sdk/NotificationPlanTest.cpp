/*
 * Plans notifications at fixed times and asks for those that are due at a given moment. TakeDue
 * both returns the due ones and changes the plan: a one-shot is removed, a repeating one moves to
 * a later time. Planned shows what is left, and no real clock is read.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdk/NotificationPlan.h"

namespace {

using engine::Notification;
using engine::NotificationPlan;
using namespace std::chrono_literals;

// A fixed moment, so the results do not depend on when the tests run.
const Notification::Clock::time_point T0 = Notification::Clock::time_point(std::chrono::hours(500000));

// A repeat of zero makes a one-shot notification.
Notification At(const std::string& text, Notification::Clock::time_point fireTime,
                std::chrono::milliseconds repeat = 0ms) {
    Notification notification;
    notification.text = text;
    notification.fireTime = fireTime;
    notification.repeatInterval = repeat;
    return notification;
}

std::vector<std::string> Texts(const std::vector<Notification>& notifications) {
    std::vector<std::string> texts;
    for (const auto& n : notifications) texts.push_back(n.text);
    return texts;
}

TEST(NotificationPlanTest, DueNotificationsComeOutEarliestFirstAndOneShotsLeave) {
    NotificationPlan plan;
    plan.Add(At("later", T0 + 2h));
    plan.Add(At("second", T0 + 1h));
    plan.Add(At("first", T0 + 30min));
    // Has the same time as "second" but is added after it: equal times come out in the order they
    // were added.
    plan.Add(At("tie", T0 + 1h));

    EXPECT_TRUE(plan.TakeDue(T0).empty());
    // The two at exactly one hour are included, so the limit counts as due.
    EXPECT_EQ(Texts(plan.TakeDue(T0 + 1h)), (std::vector<std::string>{"first", "second", "tie"}));
    EXPECT_EQ(Texts(plan.Planned()), (std::vector<std::string>{"later"}));
    EXPECT_TRUE(plan.TakeDue(T0 + 1h).empty()) << "shown once";
    EXPECT_EQ(Texts(plan.TakeDue(T0 + 2h)), (std::vector<std::string>{"later"}));
    EXPECT_TRUE(plan.Planned().empty());
}

TEST(NotificationPlanTest, ARepeatingReminderMovesToItsNextRepeatAfterNow) {
    struct Case {
        std::chrono::milliseconds late;  // how long after its fire time the plan is asked
        Notification::Clock::time_point next;
    };
    // The next time must lie after the moment asked about. Asked exactly 24 hours late, the repeat
    // at 24 hours has already come, so the plan moves to 48.
    const Case cases[] = {
        {0ms, T0 + 24h},
        {5h, T0 + 24h},
        {24h, T0 + 48h},
        // Repeats missed while the game was closed show once, then the plan goes on.
        {std::chrono::duration_cast<std::chrono::milliseconds>(24h * 3 + 1min), T0 + 24h * 4},
    };
    for (const Case& c : cases) {
        NotificationPlan plan;
        plan.Add(At("daily", T0, 24h));
        // At 72 hours and a minute late, the reminders for 0, 24, 48 and 72 hours have passed, yet
        // one notification comes out and the next is set for 96.
        EXPECT_EQ(plan.TakeDue(T0 + c.late).size(), 1u);
        ASSERT_EQ(plan.Planned().size(), 1u);
        EXPECT_EQ(plan.Planned()[0].fireTime, c.next);
        // One millisecond before the new time nothing is due, so the move leaves no earlier repeat
        // behind.
        EXPECT_TRUE(plan.TakeDue(c.next - 1ms).empty());
    }
}

}  // namespace
