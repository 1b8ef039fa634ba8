#pragma once

namespace fidgo {

// The long-lived services that the first world of a run brings along beside the start-up
// component: app events, notifications, the safe area and the rewarded videos. Each is created
// once and survives world loads; a later world finds them alive and adds nothing.
class ServiceObjects {
public:
    static void Build();
};

}  // namespace fidgo
