#pragma once

namespace engine {

// A subsystem that the frame drives at fixed points (physics, navigation, input, drawing). The
// engine core knows only this interface; the backends register themselves with the Engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Phase 2: read device events.
    virtual void PollInput() {}
    // Phase 4, after FixedUpdate, once per fixed step of `dt` seconds.
    virtual void FixedStep(float /*dt*/) {}
    // Phase 10.
    virtual void Draw() {}
    // Before a world's objects are destroyed by a world load.
    virtual void BeforeWorldUnload() {}
};

}  // namespace engine
