#pragma once

namespace engine {
class GameObject;
}

namespace fidgo {

// An object ticked by the UpdaterController at its reduced rate (the bots and their movers).
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void OnUpdate() = 0;
    virtual void OnPause() = 0;
    virtual void OnContinue() = 0;
    // The object whose own active flag gates the tick.
    virtual engine::GameObject* Obj() = 0;
};

}  // namespace fidgo
