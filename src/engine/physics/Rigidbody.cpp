/*
 * Holds a body's settings and hands them to the simulation while `_proxy` is set, which marks the
 * body as simulated. Velocities are then read from and written to the Bullet body, otherwise the
 * fields. Mass, drag, constraints and the kinematic flag are stored here in both cases and pushed
 * through ApplyBodySettings. Forces and move targets are only recorded for the next fixed step,
 * and poses go through the object's transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {
namespace {

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Velocities and forces come from game data; a bad one would poison the whole simulation.
bool Accept(const Rigidbody& body, const glm::vec3& value, const char* what) {
    if (IsFinite(value)) return true;
    Log::Errorf("Rigidbody on '{}': {} ({}, {}, {}) is not finite; ignored", body.GetGameObject()->GetName(), what,
                value.x, value.y, value.z);
    return false;
}

}  // namespace

// One sum could not serve all modes: at mass 2 and a step of 0.02, a Force of 10 adds 10 / 2 ×
// 0.02 = 0.1 to the velocity, while an Impulse of 10 adds 5.
void Rigidbody::Accumulated::Add(const glm::vec3& amount, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force += amount; break;
        case ForceMode::Acceleration: acceleration += amount; break;
        case ForceMode::Impulse: impulse += amount; break;
        case ForceMode::VelocityChange: velocityChange += amount; break;
    }
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

// With no scene yet this does nothing; the PhysicsSystem constructor picks up bodies that are
// already enabled.
void Rigidbody::OnEnable() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->Register(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsScene* scene = PhysicsScene::Current()) scene->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negatives. The second test catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Errorf("Rigidbody on '{}': mass {} is not a positive number; ignored", GetGameObject()->GetName(), mass);
        return;
    }
    _mass = mass;
    if (_proxy != nullptr) PhysicsScene::Current()->ApplyBodySettings(*_proxy);
}

// SetVelocity leaves `_velocity` alone while a proxy exists, so the field may be stale then and
// Bullet's value is the one to read.
glm::vec3 Rigidbody::GetVelocity() const { return _proxy ? ToGlm(_proxy->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Accept(*this, velocity, "velocity")) return;
    if (_proxy == nullptr) {
        _velocity = velocity;
        return;
    }
    btRigidBody& body = *_proxy->body;
    // The factor works per axis: with (1, 0, 1), a velocity of (3, 5, 2) becomes (3, 0, 2), which
    // keeps a locked axis still.
    body.setLinearVelocity(ToBullet(velocity) * body.getLinearFactor());
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
    return _proxy ? ToGlm(_proxy->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!Accept(*this, angularVelocity, "angular velocity")) return;
    if (_proxy == nullptr) {
        _angularVelocity = angularVelocity;
        return;
    }
    btRigidBody& body = *_proxy->body;
    body.setAngularVelocity(ToBullet(angularVelocity) * body.getAngularFactor());
}

glm::vec3 Rigidbody::GetPosition() const { return GetTransform()->GetPosition(); }

void Rigidbody::SetPosition(const glm::vec3& position) { GetTransform()->SetPosition(position); }

glm::quat Rigidbody::GetRotation() const { return GetTransform()->GetRotation(); }

void Rigidbody::SetRotation(const glm::quat& rotation) { GetTransform()->SetRotation(rotation); }

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (_proxy == nullptr) {
        SetPosition(position);
        return;
    }
    // Only the target is recorded, so of several calls before a step the last one counts. Rotation
    // has its own flag, and either can be set without the other.
    _hasMovePosition = true;
    _movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (_proxy == nullptr) {
        SetRotation(rotation);
        return;
    }
    _hasMoveRotation = true;
    _moveRotation = rotation;
}

void Rigidbody::SetKinematic(bool isKinematic) {
    // Without this return, setting the same mode again would wipe the velocity and the gathered
    // forces.
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    // Forces gathered before the switch are dropped rather than carried into the new mode.
    _linear = {};
    _angular = {};
    if (_proxy != nullptr) {
        PhysicsScene::Current()->ApplyBodySettings(*_proxy);
    } else {
        _velocity = _angularVelocity = glm::vec3(0.0f);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) { _useGravity = useGravity; }

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Position locks survive: with FreezePositionY (2) set, freezing gives 2 | 56 = 58 and
    // unfreezing gives 2 again. Unfreezing also clears rotation locks that were set one by one.
    SetConstraints(freeze ? (_constraints | FreezeRotation) : (_constraints & ~FreezeRotation));
}

void Rigidbody::SetConstraints(unsigned constraints) {
    _constraints = constraints & FreezeAll;
    if (_proxy == nullptr) return;
    // Must come before the velocities are set again, since the setters multiply by the body's
    // current factors.
    PhysicsScene::Current()->ApplyBodySettings(*_proxy);
    // A newly locked axis stops at once.
    SetVelocity(GetVelocity());
    SetAngularVelocity(GetAngularVelocity());
}

void Rigidbody::SetDrag(float drag) {
    // Refuses NaN in the same way as SetMass, but lets zero through.
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Errorf("Rigidbody on '{}': drag {} is not a number of at least 0; ignored", GetGameObject()->GetName(), drag);
        return;
    }
    _drag = drag;
    if (_proxy != nullptr) PhysicsScene::Current()->ApplyBodySettings(*_proxy);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
        Log::Errorf("Rigidbody on '{}': angular drag {} is not a number of at least 0; ignored",
                    GetGameObject()->GetName(), angularDrag);
        return;
    }
    _angularDrag = angularDrag;
    if (_proxy != nullptr) PhysicsScene::Current()->ApplyBodySettings(*_proxy);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The cheap tests come first, so a body that is kinematic or not simulated drops even a
    // non-finite force without logging it.
    if (_proxy == nullptr || _isKinematic || !Accept(*this, force, "force")) return;
    _linear.Add(force, mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_proxy == nullptr || _isKinematic || !Accept(*this, torque, "torque")) return;
    _angular.Add(torque, mode);
}

}  // namespace engine
