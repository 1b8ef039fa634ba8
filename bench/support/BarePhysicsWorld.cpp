/*
 * Copies the engine's active rigidbodies and colliders into a Bullet world of its own, then drives
 * that world through recorded steps. The constructor works in a fixed order: bodies first, so that
 * colliders can find their owner, then colliders, then FinishBody once the solids of a body are
 * known, and last the triggers that follow bodies. CapturePoses opens a step record and
 * CaptureVelocities completes it; ReplayCaptured consumes the records from the front. Records
 * match _bodies and _moving by index, so neither list may change after construction.
 */
#include "support/BarePhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace fidgo_bench {
namespace {

// The engine's contact friction.
constexpr float FRICTION = 0.6f;

int GroupOf(int layer) { return static_cast<int>(engine::LayerMask::Of(layer)); }

// Starts from nothing and adds each layer the engine does not ignore. If layer 3 ignores only
// layer 5, its mask holds the bits of all layers but 5.
int MaskOf(int layer) {
    std::uint32_t mask = 0;
    for (int other = 0; other < engine::LayerMask::LAYER_COUNT; ++other) {
        if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= engine::LayerMask::Of(other);
    }
    return static_cast<int>(mask);
}

// The pose comes from the proxy, whose offset is only known in FinishBody; AddBody's first call
// therefore gives a provisional pose, which FinishBody sets again for a direct shape.
btTransform BodyPose(const engine::BodyProxy& proxy, const engine::Rigidbody& rigidbody) {
    const engine::Transform& transform = *rigidbody.GetTransform();
    return proxy.PoseOf(transform.GetPosition(), transform.GetRotation());
}

// Where the engine puts a collider's own collision object: its centre, turned with its object.
btTransform ColliderPose(const engine::Collider& collider) {
    const engine::Transform& transform = *collider.GetTransform();
    return engine::ToBullet(transform.TransformPoint(engine::ShapeBuilder::LocalCenter(collider)), transform.GetRotation());
}

}  // namespace

// Bullet skips its own group and mask test once a filter callback is installed, so both directions
// are tested here. One-sided consent is not enough: if A's mask admits B but B's mask lacks A, the
// pair is refused before the engine's rule is asked.
bool BarePhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    return engine::PhysicsScene::ShouldPair(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                            *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

BarePhysicsWorld::BarePhysicsWorld() {
    // As the engine: gravity comes with the velocities, static objects sleep until moved.
    _closedForm.RegisterWith(_dispatcher);
    _world.setGravity(btVector3(0, 0, 0));
    // Only active objects get their bounds refreshed in a step, so the sleeping static colliders
    // cost nothing there.
    _world.setForceUpdateAllAabbs(false);
    for (int layer = 0; layer < engine::LayerMask::LAYER_COUNT; ++layer) _masks[layer] = static_cast<std::uint32_t>(MaskOf(layer));
    // Must be in place before the first object is added, because the broadphase forms pairs as
    // objects enter it.
    _pairCache.setOverlapFilterCallback(&_pairFilter);
    _broadphase.setVelocityPrediction(engine::PhysicsScene::BROADPHASE_PREDICTION);
    engine::Engine& engine = engine::Engine::Current();
    for (engine::Rigidbody* rigidbody : engine.FindObjectsOfType<engine::Rigidbody>()) {
        if (rigidbody->IsActiveAndEnabled()) AddBody(*rigidbody);
    }
    for (engine::Collider* collider : engine.FindObjectsOfType<engine::Collider>()) {
        if (collider->IsActiveAndEnabled()) AddCollider(*collider);
    }
    for (Body& body : _bodies) FinishBody(body);
    // Gathers the layers already in Bullet, to decide which triggers of bodies join. With a mask
    // of 0110 and world layers 1001 the two share no bit, so the trigger stays out. The triggers
    // waiting in _moving are not counted themselves.
    std::uint32_t worldLayers = 0;
    for (int i = 0; i < _world.getNumCollisionObjects(); ++i) {
        worldLayers |= static_cast<std::uint32_t>(_world.getCollisionObjectArray()[i]->getBroadphaseHandle()->m_collisionFilterGroup);
    }
    for (Object& object : _moving) {
        const int layer = object.proxy->layer;
        if ((_masks[layer] & worldLayers) != 0) _world.addCollisionObject(object.proxy->object.get(), GroupOf(layer), MaskOf(layer));
    }
}

// The objects must leave before the members die: _bodies, _moving and _static are declared after
// _world and so are destroyed first, while Bullet's world still walks its object list in its own
// destructor. Going from the end keeps the remaining indices valid.
BarePhysicsWorld::~BarePhysicsWorld() {
    for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i) {
        _world.removeCollisionObject(_world.getCollisionObjectArray()[i]);
    }
}

void BarePhysicsWorld::AddBody(engine::Rigidbody& rigidbody) {
    Body body;
    body.source = &rigidbody;
    body.gravity = rigidbody.GetUseGravity();
    body.proxy = std::make_unique<engine::BodyProxy>();
    engine::BodyProxy& proxy = *body.proxy;
    proxy.rigidbody = &rigidbody;
    proxy.kinematic = rigidbody.IsKinematic();
    proxy.layer = rigidbody.GetGameObject()->GetLayer();
    // Zero mass and the still empty compound are placeholders until FinishBody. There is no motion
    // state, so the world transform set on the body is the one Bullet uses. The proxy lives on the
    // heap, which keeps the addresses of its compound and of itself valid when the Body moves.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &proxy.compound);
    info.m_friction = FRICTION;
    info.m_startWorldTransform = BodyPose(proxy, rigidbody);
    proxy.body = std::make_unique<btRigidBody>(info);
    proxy.body->setUserIndex(engine::ColliderProxy::BODY_TAG);
    proxy.body->setUserPointer(&proxy);
    // An index rather than a pointer, since _bodies may reallocate as it grows.
    _bodyOf[&rigidbody] = _bodies.size();
    _bodies.push_back(std::move(body));
}

// A collider ends in one of three places: a solid of a body joins the body's compound, a sphere
// trigger without a body goes to the trigger field, and the rest get a collision object. One for
// which no shape is built is left out.
void BarePhysicsWorld::AddCollider(engine::Collider& collider) {
    auto proxy = std::make_unique<engine::ColliderProxy>();
    proxy->collider = &collider;
    proxy->trigger = collider.IsTrigger();
    proxy->layer = collider.GetGameObject()->GetLayer();
    const engine::Transform& transform = *collider.GetTransform();
    proxy->scale = transform.GetLossyScale();
    engine::ShapeBuilder::Build(*proxy, proxy->scale, true);
    if (!proxy->shape) return;

    Body* body = nullptr;
    if (engine::Rigidbody* owner = collider.GetAttachedRigidbody()) {
        const auto found = _bodyOf.find(owner);
        // An owner that was not copied, such as a disabled rigidbody, leaves body null, and the
        // collider is then treated as standing still.
        if (found != _bodyOf.end()) body = &_bodies[found->second];
    }
    if (body != nullptr) proxy->body = body->proxy.get();

    if (body != nullptr && !proxy->trigger) {
        // A child of the body's compound, placed relative to the body as the engine does.
        const engine::Transform& bodyTransform = *body->source->GetTransform();
        const glm::quat toBody = glm::inverse(bodyTransform.GetRotation());
        // On the body's own object only the scale matters: a centre of (0, 0.5, 0) at scale 2
        // lands at (0, 1, 0), unturned. On another object the world centre is brought into the
        // body's frame: with an unturned body at (1, 0, 0), a centre at (3, 0, 0) becomes (2, 0,
        // 0).
        if (&transform == &bodyTransform) {
            proxy->localPosition = proxy->scale * engine::ShapeBuilder::LocalCenter(collider);
        } else {
            proxy->localPosition = toBody * (transform.TransformPoint(engine::ShapeBuilder::LocalCenter(collider)) -
                                             bodyTransform.GetPosition());
            proxy->localRotation = toBody * transform.GetRotation();
        }
        engine::BodyProxy& owner = *body->proxy;
        // Read before the child is added, so it is the index the new child receives; QueryField
        // uses it to find the child's transform.
        proxy->childIndex = owner.compound.getNumChildShapes();
        owner.compound.addChildShape(engine::ToBullet(proxy->localPosition, proxy->localRotation), proxy->shape.get());
        owner.solids.push_back(proxy.get());
        _solids.push_back(std::move(proxy));
        return;
    }

    if (body == nullptr && proxy->trigger && collider.GetShapeType() == engine::Collider::ShapeType::Sphere) {
        const float radius = static_cast<const btSphereShape&>(*proxy->shape).getRadius();
        _field.Add(*proxy, engine::ToGlm(ColliderPose(collider).getOrigin()), radius);
        _static.push_back({&collider, std::move(proxy)});
        return;
    }

    proxy->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *proxy->object;
    object.setCollisionShape(proxy->shape.get());
    object.setUserIndex(engine::ColliderProxy::COLLIDER_TAG);
    object.setUserPointer(proxy.get());
    object.setFriction(FRICTION);
    int flags = body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    object.setWorldTransform(ColliderPose(collider));
    // Objects that follow a body must stay awake for their bounds to be refreshed as
    // ReplayCaptured moves them.
    object.forceActivationState(body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Triggers of bodies join Bullet once everything else has: those that meet nothing there
    // stay out, as in the engine.
    if (body == nullptr) _world.addCollisionObject(&object, GroupOf(proxy->layer), MaskOf(proxy->layer));
    // Stored before the move below empties proxy; the pointer stays good because _moving then owns
    // the same heap object.
    if (body != nullptr) body->proxy->triggers.push_back(proxy.get());
    (body != nullptr ? _moving : _static).push_back({&collider, std::move(proxy)});
}

// Needs the body's full list of solids, and sets shape, mass and flags before the body enters the
// world, which reads them on adding.
void BarePhysicsWorld::FinishBody(Body& body) {
    engine::BodyProxy& proxy = *body.proxy;
    const engine::Rigidbody& rigidbody = *body.source;
    btRigidBody& bullet = *proxy.body;
    using R = engine::Rigidbody;
    // A single unturned solid, at the origin or on a body that cannot turn, is the body's shape
    // itself, as in the engine.
    const bool turns = (rigidbody.GetConstraints() & R::FreezeRotation) != R::FreezeRotation;
    if (proxy.solids.size() == 1 && proxy.solids[0]->localRotation == glm::quat(1, 0, 0, 0) &&
        (!turns || proxy.solids[0]->localPosition == glm::vec3(0.0f))) {
        proxy.direct = true;
        proxy.offset = proxy.solids[0]->localPosition;
        bullet.setCollisionShape(proxy.solids[0]->shape.get());
        bullet.setWorldTransform(proxy.PoseOf(rigidbody.GetTransform()->GetPosition(), rigidbody.GetTransform()->GetRotation()));
    }
    if (proxy.kinematic) {
        bullet.setMassProps(0, btVector3(0, 0, 0));
        bullet.setCollisionFlags(bullet.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // Inertia comes from the shape that will really collide. Without solids there is none to
        // compute, so a small fixed value is used; Bullet reads zero inertia as unable to turn.
        btVector3 inertia(0, 0, 0);
        if (proxy.direct) {
            proxy.solids[0]->shape->calculateLocalInertia(rigidbody.GetMass(), inertia);
        } else if (proxy.compound.getNumChildShapes() > 0) {
            proxy.compound.calculateLocalInertia(rigidbody.GetMass(), inertia);
        } else {
            inertia.setValue(0.1f, 0.1f, 0.1f);
        }
        bullet.setMassProps(rigidbody.GetMass(), inertia);
    }
    bullet.updateInertiaTensor();
    const unsigned constraints = rigidbody.GetConstraints();
    // A frozen axis gets 0 and a free one 1: freezing only Y gives (1, 0, 1), which cancels
    // Bullet's motion along or about Y.
    auto factor = [constraints](unsigned x, unsigned y, unsigned z) {
        return btVector3((constraints & x) ? 0 : 1, (constraints & y) ? 0 : 1, (constraints & z) ? 0 : 1);
    };
    bullet.setLinearFactor(factor(R::FreezePositionX, R::FreezePositionY, R::FreezePositionZ));
    bullet.setAngularFactor(factor(R::FreezeRotationX, R::FreezeRotationY, R::FreezeRotationZ));
    // A body that cannot turn has no gyroscopic term to compute (it is zero).
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    bullet.setFlags(bullet.getAngularFactor().isZero() ? (bullet.getFlags() & ~gyroscopic) : (bullet.getFlags() | gyroscopic));
    bullet.setLinearVelocity(engine::ToBullet(rigidbody.GetVelocity()));
    _world.addRigidBody(&bullet, GroupOf(proxy.layer), MaskOf(proxy.layer));
    // Has to follow addRigidBody, which puts a body with the static flag to sleep; a kinematic
    // body carries that flag through its zero mass.
    bullet.forceActivationState(DISABLE_DEACTIVATION);
}

void BarePhysicsWorld::CapturePoses() {
    Step& step = _steps.emplace_back();
    step.bodyPoses.reserve(_bodies.size());
    for (const Body& body : _bodies) {
        const engine::Rigidbody* source = body.source.Get();
        // If the engine's rigidbody is gone, the copy's own pose stands in, so the record keeps
        // one entry per body and the indices still match.
        step.bodyPoses.push_back(source != nullptr ? BodyPose(*body.proxy, *source) : body.proxy->body->getWorldTransform());
    }
    step.objectPoses.reserve(_moving.size());
    for (const Object& object : _moving) {
        const engine::Collider* source = object.source.Get();
        step.objectPoses.push_back(source != nullptr ? ColliderPose(*source) : object.proxy->object->getWorldTransform());
    }
}

void BarePhysicsWorld::CaptureVelocities() {
    if (_steps.empty()) return;
    Step& step = _steps.back();
    // Gravity was part of the velocity the engine's body went into the solver with.
    const btVector3 fall = engine::ToBullet(engine::Physics::GetGravity() * engine::Time::FIXED_DELTA_TIME);
    for (const Body& body : _bodies) {
        const engine::Rigidbody* source = body.source.Get();
        const btRigidBody& bullet = *body.proxy->body;
        btVector3 linear = source != nullptr ? engine::ToBullet(source->GetVelocity()) : bullet.getLinearVelocity();
        // Frozen axes take no gravity: with a fall of (0, -0.2, 0) and a linear factor of (1, 0,
        // 1), nothing is added.
        if (body.gravity && !body.proxy->kinematic) linear += fall * bullet.getLinearFactor();
        step.linear.push_back(linear);
        step.angular.push_back(source != nullptr ? engine::ToBullet(source->GetAngularVelocity()) : bullet.getAngularVelocity());
    }
}

BarePhysicsWorld::Clock::duration BarePhysicsWorld::ReplayCaptured() {
    Clock::duration spent{};
    for (; !_steps.empty(); _steps.pop_front()) {
        const Step& step = _steps.front();
        if (step.linear.size() != _bodies.size()) continue;  // the engine's step never came
        for (std::size_t i = 0; i < _bodies.size(); ++i) {
            btRigidBody& body = *_bodies[i].proxy->body;
            body.setWorldTransform(step.bodyPoses[i]);
            // With both transforms equal, Bullet derives no velocity for a kinematic body from the
            // jump between two captured poses.
            body.setInterpolationWorldTransform(step.bodyPoses[i]);
            if (_bodies[i].proxy->kinematic) continue;
            body.setLinearVelocity(step.linear[i]);
            body.setAngularVelocity(step.angular[i] * body.getAngularFactor());
        }
        for (std::size_t i = 0; i < _moving.size(); ++i) _moving[i].proxy->object->setWorldTransform(step.objectPoses[i]);
        const float dt = engine::Time::FIXED_DELTA_TIME;
        const Clock::time_point start = Clock::now();
        _fieldPairs = QueryField();
        // A step as long as the fixed step, with at most one substep, makes Bullet run exactly one
        // step without interpolating a remainder.
        _world.stepSimulation(dt, 1, dt);
        spent += Clock::now() - start;
    }
    return spent;
}

// Runs inside the timed part of ReplayCaptured. _found is scratch, cleared for each collider so
// that only its own overlaps are counted, while its storage is reused.
std::size_t BarePhysicsWorld::QueryField() {
    std::size_t pairs = 0;
    auto query = [&](const engine::ColliderProxy& proxy, const btTransform& pose, int layer) {
        _found.clear();
        _field.Overlapping(*proxy.shape, pose, _masks[layer], _found);
        pairs += _found.size();
    };
    for (const Body& body : _bodies) {
        const engine::BodyProxy& proxy = *body.proxy;
        const btTransform& pose = proxy.body->getWorldTransform();
        for (const engine::ColliderProxy* solid : proxy.solids) {
            // A direct solid is the body's shape, so the body's pose is already its own; a
            // compound child needs its local transform applied on top. Solids query with the
            // body's layer, triggers with their own.
            query(*solid, proxy.direct ? pose : pose * proxy.compound.getChildTransform(solid->childIndex), proxy.layer);
        }
        for (const engine::ColliderProxy* trigger : proxy.triggers) {
            query(*trigger, trigger->object->getWorldTransform(), trigger->layer);
        }
    }
    return pairs;
}

}  // namespace fidgo_bench
