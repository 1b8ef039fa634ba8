#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/ClosedFormPairs.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/StaticTriggerField.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace fidgo_bench {

// The floor under the physics system: the loaded worlds' enabled bodies and colliders as they
// stand, copied into a plain Bullet world set up like the engine's (a tree broadphase over a
// sorted pair cache, the engine's shapes, its layer matrix and pair rules, its friction, Bullet's
// sphere-box test and the engine's closed-form capsule-box and capsule-cylinder tests), and
// stepped with stepSimulation alone. Static sphere triggers stand in the engine's trigger field
// instead, as they do in the engine, and every step asks it for the bodies' colliders; a trigger of a body whose layer meets
// nothing in Bullet (the characters' bubble relays) stays out of Bullet's broadphase and meets
// only the field, as in the engine: the floor is the best use of the same libraries and the same
// grid.
//
// Replay: around each of the engine's physics steps the caller captures where the bodies and
// their triggers stand (before the step) and the velocities the bodies leave it with (after it);
// ReplayCaptured then puts the copy in the same poses, gives it the same velocities and steps it
// once per captured step. The copy thus meets the same contacts and pairs as the match, and only
// the step is timed. Objects enabled after the copy was made are not followed.
class BarePhysicsWorld {
public:
    using Clock = std::chrono::steady_clock;

    BarePhysicsWorld();
    ~BarePhysicsWorld();
    BarePhysicsWorld(const BarePhysicsWorld&) = delete;
    BarePhysicsWorld& operator=(const BarePhysicsWorld&) = delete;

    // Just before the engine's step.
    void CapturePoses();
    // Just after it.
    void CaptureVelocities();
    // Steps once per captured step, oldest first; returns the time spent in stepSimulation and
    // the trigger field's queries.
    Clock::duration ReplayCaptured();

    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ObjectCount() const { return static_cast<std::size_t>(_world.getNumCollisionObjects()); }
    int PairCount() const { return _pairCache.getNumOverlappingPairs() + static_cast<int>(_fieldPairs); }

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };
    struct Body {
        engine::Ref<engine::Rigidbody> source;
        std::unique_ptr<engine::BodyProxy> proxy;
        bool gravity = true;
    };
    // A collider that follows a body (a trigger of the body) or stands still.
    struct Object {
        engine::Ref<engine::Collider> source;
        std::unique_ptr<engine::ColliderProxy> proxy;
    };
    struct Step {
        std::vector<btTransform> bodyPoses;
        std::vector<btVector3> linear;
        std::vector<btVector3> angular;
        std::vector<btTransform> objectPoses;  // of the moving objects
    };

    void AddBody(engine::Rigidbody& rigidbody);
    void AddCollider(engine::Collider& collider);
    void FinishBody(Body& body);
    // The bodies' colliders against the trigger field; returns the overlaps found.
    std::size_t QueryField();

    PairFilter _pairFilter;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    engine::ClosedFormPairs _closedForm;
    btSortedOverlappingPairCache _pairCache;
    btDbvtBroadphase _broadphase{&_pairCache};
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};

    std::vector<Body> _bodies;
    std::unordered_map<const engine::Rigidbody*, std::size_t> _bodyOf;  // while building
    // Solids live in their body's compound (or are its shape, when alone); the rest have
    // collision objects of their own.
    std::vector<std::unique_ptr<engine::ColliderProxy>> _solids;
    std::vector<Object> _moving;
    std::vector<Object> _static;
    engine::StaticTriggerField _field;
    std::vector<engine::ColliderProxy*> _found;
    std::uint32_t _masks[32] = {};  // the layer matrix, row by row
    std::size_t _fieldPairs = 0;
    std::deque<Step> _steps;
};

}  // namespace fidgo_bench
