#pragma once

namespace engine {

// A subsystem that the frame drives at fixed points (physics, navigation, input, drawing). The
// engine core knows only this interface. Whoever owns a system adds it to the engine
// (Engine::AddSystem); it leaves the engine when destroyed.
//
// Every phase calls the systems in the order of their slots, whatever order they were created or
// added in; systems that share a slot run in the order they were added.
class EngineSystem {
public:
    // The system's place in each phase of the frame.
    enum class SlotType {
        DeviceInput,  // the window's events
        UIInput,      // pointer routing to the UI, after the device has fed it
        Autopilot,    // stand-ins for a person at the controls
        Navigation,   // agents move before physics steps their bodies
        Physics,
        Sound,
        Drawing,
    };

    explicit EngineSystem(SlotType slot) : _slot(slot) {}
    virtual ~EngineSystem();
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    SlotType Slot() const { return _slot; }

    // Phase 2: read device events.
    virtual void PollInput() {}
    // Phase 4, after FixedUpdate, once per fixed step of `dt` seconds.
    virtual void FixedStep(float /*dt*/) {}
    // Phase 10.
    virtual void Draw() {}
    // Before a world's objects are destroyed by a world load.
    virtual void BeforeWorldUnload() {}

private:
    SlotType _slot;
};

}  // namespace engine
