#pragma once

#include <vector>

#include "engine/sdk/Notification.h"

namespace engine {

// The planned notifications and when each falls due.
class NotificationPlan {
public:
    void Add(const Notification& notification);
    // The notifications due at `now`, earliest first (ties in the order they were added). A
    // repeating one stays planned for its first repeat after `now`: repeats missed while the
    // game was not running are shown once, not once each. A one-shot one leaves the plan.
    std::vector<Notification> TakeDue(Notification::Clock::time_point now);
    void Clear() { _planned.clear(); }
    const std::vector<Notification>& Planned() const { return _planned; }

private:
    std::vector<Notification> _planned;
};

}  // namespace engine
