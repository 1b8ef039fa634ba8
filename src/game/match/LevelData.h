#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ConfigReader.h"

namespace fidgo {

class AIConfig;

// One level: its platform, its bots (one per configuration, in order), its length and reward,
// and how long a popped bubble stays down.
class LevelData {
public:
    // Name of the location template (data/locations/<name>.json).
    const std::string& Location() const { return _location; }
    const std::vector<std::shared_ptr<AIConfig>>& AiConfigs() const { return _aiConfigs; }
    int TimeLevel() const { return _timeLevel; }
    int Reward() const { return _reward; }
    float ResetTimeFidgo() const { return _resetTimeFidgo; }

    static bool Read(const engine::ConfigReader& reader, LevelData& out);

    std::string _location;
    std::vector<std::shared_ptr<AIConfig>> _aiConfigs;
    int _timeLevel = 0;
    int _reward = 0;
    float _resetTimeFidgo = 2;
};

}  // namespace fidgo
