#include "game/services/LevelAnalytics.h"

#include <string>

#include "engine/core/Log.h"

namespace fidgo {

void LevelAnalytics::SendLogLevel(int level) {
    const std::string name = "CompleteLevel_" + std::to_string(level);
    engine::Log::Error(name);
}

}  // namespace fidgo
