#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace engine {

struct BodyProxy;

// Puts its object under the control of physics. The body is made of the colliders on its object
// and on descendants up to the next Rigidbody (a compound); the body's origin is its object's
// position. Each fixed step a dynamic body moves under gravity, its forces and its contacts, and
// its transform follows; a kinematic body moves only where code puts it and pushes dynamic bodies
// out of its way.
//
// Placing the object by code (its transform, SetPosition, SetRotation, a navigation agent)
// teleports the body at the next step; its velocity is kept. MovePosition and MoveRotation move a
// kinematic body through the next step instead, so that it sweeps what it meets along.
//
// Velocities are in units per second and radians per second, in world space. A body that is not
// simulated (no PhysicsSystem installed, inactive object, disabled component) keeps the values it
// was given and ignores forces.
class Rigidbody : public Component {
public:
    // Per-axis locks, in world axes. A locked axis keeps its velocity component at zero.
    enum Constraints : unsigned {
        None = 0,
        FreezePositionX = 1u << 0,
        FreezePositionY = 1u << 1,
        FreezePositionZ = 1u << 2,
        FreezeRotationX = 1u << 3,
        FreezeRotationY = 1u << 4,
        FreezeRotationZ = 1u << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };

    Rigidbody();
    ~Rigidbody() override;

    float GetMass() const { return _mass; }
    // A mass that is not a positive finite number is logged and ignored.
    void SetMass(float mass);

    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& rotation);
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsKinematic() const { return _isKinematic; }
    // Either change stops the body: a kinematic body has no velocity of its own, and a body
    // released from kinematic control starts at rest.
    void SetKinematic(bool isKinematic);
    bool GetUseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool GetFreezeRotation() const { return (_constraints & FreezeRotation) == FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    unsigned GetConstraints() const { return _constraints; }
    void SetConstraints(unsigned constraints);

    // Drag slows the body by v / (1 + drag × step) each step; 0 (the default) is no drag.
    float GetDrag() const { return _drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    // Gathered until the next fixed step, then applied once (see ForceMode). Ignored by kinematic
    // and non-simulated bodies.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsScene;

    // Force-mode amounts gathered for one step, kept apart because each scales differently.
    struct Accumulated {
        glm::vec3 force{0.0f};
        glm::vec3 acceleration{0.0f};
        glm::vec3 impulse{0.0f};
        glm::vec3 velocityChange{0.0f};
        void Add(const glm::vec3& amount, ForceMode mode);
    };

    BodyProxy* _proxy = nullptr;
    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    unsigned _constraints = None;
    // The velocities while the body is not simulated.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    Accumulated _linear;
    Accumulated _angular;
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    glm::vec3 _movePosition{0.0f};
    glm::quat _moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
