#pragma once

#include <string>

namespace engine {

// A world load running in the background. Progress climbs from 0 to 1 over a few frames; when it
// is done the engine replaces the current world at the end of that frame.
class AsyncWorldLoad {
public:
    explicit AsyncWorldLoad(std::string worldName) : _worldName(std::move(worldName)) {}

    const std::string& WorldName() const { return _worldName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }

private:
    friend class Engine;
    std::string _worldName;
    float _progress = 0.0f;
    bool _done = false;
};

}  // namespace engine
