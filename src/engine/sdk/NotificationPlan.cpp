/*
 * Keeps planned notifications in the order they were added and splits them into due and kept at a
 * given time.
 */
#include "engine/sdk/NotificationPlan.h"

#include <algorithm>

namespace engine {

void NotificationPlan::Add(const Notification& notification) { _planned.push_back(notification); }

std::vector<Notification> NotificationPlan::TakeDue(Notification::Clock::time_point now) {
    std::vector<Notification> due;
    std::vector<Notification> kept;
    for (Notification& planned : _planned) {
        if (planned.fireTime > now) {
            kept.push_back(std::move(planned));
            continue;
        }
        due.push_back(planned);
        if (planned.repeatInterval.count() > 0) {
            // Whole intervals gone by, rounded down: due at 10 s, repeated every 5 s, taken at 22
            // s, 12 / 5 gives 2, and 10 + 3 * 5 plans the next for 25 s.
            const auto missed = (now - planned.fireTime) / planned.repeatInterval;
            planned.fireTime += (missed + 1) * planned.repeatInterval;
            kept.push_back(std::move(planned));
        }
    }
    _planned = std::move(kept);
    std::stable_sort(due.begin(), due.end(),
                     [](const Notification& a, const Notification& b) { return a.fireTime < b.fireTime; });
    return due;
}

}  // namespace engine
