#pragma once

namespace fidgo {

// The match controller of the arena world.
class IGame {
public:
    virtual ~IGame() = default;
    virtual void StartGame() = 0;
};

}  // namespace fidgo
