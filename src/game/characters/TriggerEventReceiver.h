#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace fidgo {

// Relays the trigger contacts of its collider to single callbacks.
class TriggerEventReceiver : public engine::Component {
public:
    using Action = std::function<void(engine::Collider&)>;

    Action OnEnterAction;
    Action OnStayAction;
    Action OnExitAction;

    engine::Collider* GetCollider() const { return _collider; }
    void SetCollider(engine::Collider* collider) { _collider = collider; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Collider* _collider = nullptr;
};

}  // namespace fidgo
