#pragma once

#include "game/core/Singleton.h"

namespace fidgo {

// Records level completions for analytics. Created at start-up so that it exists from the start
// and survives world loads.
class LevelAnalytics : public Singleton<LevelAnalytics> {
public:
    // Does nothing: called at start-up only so that the singleton exists.
    void InitGame() {}
    // A completed level: the event "CompleteLevel_" followed by `level` in decimal. The win
    // screen passes the profile's level index after the win has advanced it.
    void SendLogLevel(int level);
};

}  // namespace fidgo
