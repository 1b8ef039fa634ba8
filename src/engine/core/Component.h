#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A component of a game object. The engine calls its hooks in the frame's order (see
// Engine::Frame): Awake when its object first becomes active, OnEnable and OnDisable as it
// becomes active-and-enabled or stops being so, Start before its first Update, and OnDestroy when
// it is destroyed (only if it was awake). A disabled component gets no frame hooks; a component of
// an inactive object gets none and its routines stop.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    // Read on nearly every hook: kept here rather than asked of the object.
    Transform* GetTransform() const { return _transform; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }
    bool IsDestroyPending() const { return _destroyPending; }

    // The dotted, namespace-qualified name of the dynamic type ("fidgo.ScreenWin").
    std::string GetTypeName() const;

    // Starts a routine owned by this component; its first step runs before this returns.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Defined in GameObject.h.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

    // The frame hooks. The base versions tell the engine that the class has no such hook, so it
    // stops visiting the component for it: an override must not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _hooks &= ~HOOK_UPDATE; }
    virtual void FixedUpdate() { _hooks &= ~HOOK_FIXED_UPDATE; }
    virtual void LateUpdate() { _hooks &= ~HOOK_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

public:
    // Physics callbacks, dispatched after each fixed step. Trigger hooks reach the components of
    // the trigger collider's own object. As with the frame hooks, the base versions mark the
    // class as not having the hook, and physics stops delivering it.
    virtual void OnTriggerEnter(Collider&) { SetContactHook(HOOK_TRIGGER_ENTER, false); }
    virtual void OnTriggerStay(Collider&) { SetContactHook(HOOK_TRIGGER_STAY, false); }
    virtual void OnTriggerExit(Collider&) { SetContactHook(HOOK_TRIGGER_EXIT, false); }
    virtual void OnCollisionEnter(const Collision&) { SetContactHook(HOOK_COLLISION_ENTER, false); }
    virtual void OnCollisionStay(const Collision&) { SetContactHook(HOOK_COLLISION_STAY, false); }
    virtual void OnCollisionExit(const Collision&) { SetContactHook(HOOK_COLLISION_EXIT, false); }

    static constexpr unsigned HOOK_TRIGGER_ENTER = 8, HOOK_TRIGGER_STAY = 16, HOOK_TRIGGER_EXIT = 32,
                              HOOK_COLLISION_ENTER = 64, HOOK_COLLISION_STAY = 128, HOOK_COLLISION_EXIT = 256;
    // False once the component is known not to handle that hook.
    bool MayHandle(unsigned hook) const { return (_hooks & hook) != 0; }

protected:
    // Whether the component handles these contact hooks (a mask of them): one whose overrides
    // do something only at times says so whenever that changes, and is skipped meanwhile.
    void SetContactHook(unsigned hooks, bool handles);

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    // Delivers Awake, OnEnable or OnDisable so that the hooks match the current active and
    // enabled flags.
    void RefreshActivity();

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's, set with _gameObject
    bool _enabled = true;
    bool _awakened = false;
    bool _enableDelivered = false;
    bool _started = false;
    bool _startQueued = false;
    bool _relistQueued = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    static constexpr unsigned HOOK_UPDATE = 1, HOOK_FIXED_UPDATE = 2, HOOK_LATE_UPDATE = 4;
    unsigned _hooks = ~0u;
    // The frame hooks the engine keeps a list of components for, each the index of its list.
    enum class FrameHookType : std::size_t { Update, FixedUpdate, LateUpdate };
    static constexpr std::size_t FRAME_HOOK_COUNT = 3;
    static constexpr unsigned FRAME_HOOK_BITS[FRAME_HOOK_COUNT] = {HOOK_UPDATE, HOOK_FIXED_UPDATE, HOOK_LATE_UPDATE};
    // Positions in the engine's lists: all components, then one list per frame hook.
    std::size_t _engineIndex = static_cast<std::size_t>(-1);
    std::uint64_t _order = 0;  // creation order among the engine's components
    std::size_t _hookIndex[FRAME_HOOK_COUNT] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                                static_cast<std::size_t>(-1)};
};

}  // namespace engine
