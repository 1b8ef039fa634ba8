/*
 * Keeps the Awake, OnEnable and OnDisable calls in step with a component's enabled flag and its
 * object's activity, and hands routines to the engine. RefreshActivity compares the state wanted
 * now with the one last delivered and calls hooks only for the difference, so repeating it changes
 * nothing. Start is not called here but queued with the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

void Component::SetContactHook(unsigned hooks, bool handles) {
    // The object's union of its components' hooks is worked out again when next asked.
    _hooks = handles ? _hooks | hooks : _hooks & ~hooks;
    if (_gameObject != nullptr) _gameObject->_contactHooksKnown = false;
}


void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshActivity();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject != nullptr && _gameObject->IsActiveInHierarchy();
}

std::string Component::GetTypeName() const { return DottedTypeName(typeid(*this)); }

RoutineId Component::StartRoutine(Routine routine) {
    if (_gameObject == nullptr || !_gameObject->IsActiveInHierarchy() || _destroyed) {
        Log::Warningf("Routine not started: {} on '{}' is inactive", GetTypeName(),
                      _gameObject ? _gameObject->GetName() : std::string());
        // 0 means no routine; StopRoutine ignores it, so callers may pass it on unchecked.
        return 0;
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (id != 0) Engine::Current().Routines().Stop(id);
}

void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

void Component::RefreshActivity() {
    if (_gameObject == nullptr || _destroyed || _gameObject->_underConstruction) return;
    const bool objectActive = _gameObject->IsActiveInHierarchy();
    if (objectActive && !_awakened) {
        // Set before the call, so a refresh from inside Awake does not run it again.
        _awakened = true;
        Awake();
        // Awake may destroy the component or switch the object off, which is why the activity is
        // read afresh below.
        if (_destroyed || _gameObject == nullptr) return;
    }
    const bool shouldRun = _enabled && _gameObject->IsActiveInHierarchy() && _awakened;
    if (shouldRun && !_enableDelivered) {
        _enableDelivered = true;
        // RunHook drops disabled components from its lists, so a started one must ask for its
        // place again; RunStarts does this for the others.
        if (_started) Engine::Current().Relist(this);
        OnEnable();
        if (!_started && !_startQueued) {
            _startQueued = true;
            Engine::Current().QueueStart(this);
        }
    } else if (!shouldRun && _enableDelivered) {
        _enableDelivered = false;
        OnDisable();
    }
}

}  // namespace engine
