#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace fidgo {

// Relays the trigger contacts of its collider to single callbacks. While a callback is unset
// the receiver tells physics it does not listen for that contact, so none is delivered for it.
class TriggerEventReceiver : public engine::Component {
public:
    using Action = std::function<void(engine::Collider&)>;

    TriggerEventReceiver();

    void SetEnterAction(Action action);
    void SetStayAction(Action action);
    void SetExitAction(Action action);

    engine::Collider* GetCollider() const { return _collider; }
    void SetCollider(engine::Collider* collider) { _collider = collider; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Set(Action& slot, Action action, unsigned hook);

    Action _enterAction;
    Action _stayAction;
    Action _exitAction;
    engine::Collider* _collider = nullptr;
};

}  // namespace fidgo
