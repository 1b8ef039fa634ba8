/*
 * Keeps a Bullet world in step with the game's rigidbodies and colliders and finds what touches.
 * Registered components get a record; Attach gives a collider its place (the trigger field, a
 * body's shape, or a Bullet object of its own) and Detach takes it away. Step carries transforms
 * into Bullet, applies forces, simulates, writes poses back and hands the touches to the
 * ContactTracker, which sends the callbacks last. Records of unregistered components stay, with a
 * null component pointer, until the next step's Compact, so loops over them test for null.
 */
#include "engine/physics/internal/PhysicsScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/RayQuery.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {

// Set by the constructor and cleared by the destructor, so Current() gives null while no scene
// exists.
PhysicsScene* PhysicsScene::s_current = nullptr;

namespace {

// The reach of the world: rays are cut at a few times it.
constexpr float WORLD_EXTENT = 10000.0f;
// A cap far above an arena's thousand objects: past it a collider is refused, with an error.
constexpr unsigned MAX_OBJECTS = 32768;
// Manifold points keep contacts a little apart as well; only closer ones count as touching.
constexpr float CONTACT_DISTANCE = 0.01f;
// Bullet multiplies the frictions of the two objects in a contact, so two objects of this scene
// meet with 0.6 × 0.6 = 0.36.
constexpr float FRICTION = 0.6f;
// Also makes an infinite ray finite: RaycastAll takes the smaller of the asked distance and these
// 40,000 units before it computes the end point.
constexpr float MAX_RAY_LENGTH = 4.0f * WORLD_EXTENT;

// What a Bullet object stands for, as the pair rules see it.
struct Role {
    // Null for a collider that belongs to no body; ShouldPair tells static objects by it.
    const BodyProxy* body;
    bool trigger;
    // True for the object of a non-kinematic body alone. A trigger carried by such a body says
    // false here, and pairs through its trigger flag instead.
    bool dynamic;
};

// The user index tells which record type the user pointer holds, so it has to be set together with
// the pointer; a wrong tag would cast to the wrong type. An object under the body tag stands for
// all the solids of that body.
Role RoleOf(const btCollisionObject& object) {
    if (object.getUserIndex() == ColliderProxy::BODY_TAG) {
        const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
        return {body, false, !body->kinematic};
    }
    const auto* collider = static_cast<const ColliderProxy*>(object.getUserPointer());
    return {collider->body, collider->trigger, false};
}

// Counts the ancestors: 0 for a root, 2 for a grandchild. WriteBack sorts by it.
int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.GetParent(); t != nullptr; t = t->GetParent()) ++depth;
    return depth;
}

// Drag as Bullet's damping: Bullet scales the velocity by (1 - d)^step, the game expects
// 1 / (1 + drag × step).
float DampingOf(float drag) {
    if (drag <= 0.0f) return 0.0f;
    const float step = Time::FIXED_DELTA_TIME;
    // Solves (1 - d)^step = 1 / (1 + drag × step) for d. With a drag of 1 and a step of 0.02, d =
    // 1 - 1.02^-50, about 0.628, and 0.372^0.02 gives back 1 / 1.02 for the step. The clamp keeps
    // rounding and huge drags within 0 to 1.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

// Where a static sphere trigger stands in the field.
glm::vec3 FieldCenter(const ColliderProxy& proxy) {
    return proxy.collider->GetTransform()->TransformPoint(ShapeBuilder::LocalCenter(*proxy.collider));
}

// The cast holds because Attach puts colliders of sphere type alone into the field. The radius
// comes from the built shape, so after a change of scale the shape must be updated before this is
// read.
float FieldRadius(const ColliderProxy& proxy) { return static_cast<const btSphereShape&>(*proxy.shape).getRadius(); }

// Keeps the list sorted by id whatever order colliders arrive in. SyncFollowers merges two such
// lists and relies on it, and a body's solids take their child indices from it.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    list.insert(std::upper_bound(list.begin(), list.end(), item, [](const T* x, const T* y) { return x->id < y->id; }),
                item);
}

// Bullet's pools of contact manifolds and pair algorithms. Its defaults (4,096 of each, about
// 4 MB touched up front) are sized for scenes far busier than ours: the densest level peaks near
// 70 manifolds and 90 pairs. Past a pool's size Bullet takes the rest from the heap.
btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Once a filter callback is set, Bullet no longer makes its own test of groups and masks, so both
// directions are tested here before the pair rules.
bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0) return false;
    if ((proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) return false;
    return ShouldPair(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                      *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

// Decides whether two objects may touch at all. The broadphase asks it when boxes begin to
// overlap, and ReadTouches asks again before it reports. Two objects without a body never pair, so
// a static trigger does not notice a static wall.
bool PhysicsScene::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) {
    const Role ra = RoleOf(a);
    const Role rb = RoleOf(b);
    if (ra.body == nullptr && rb.body == nullptr) return false;
    // Both null was ruled out above, so equal pointers mean two parts of one body, such as its
    // solids and a trigger it carries.
    if (ra.body == rb.body) return false;
    // Must come before the test for dynamic bodies: a kinematic body entering a static trigger has
    // no dynamic side and still counts. Between two solids, kinematic against static or kinematic
    // gives nothing.
    if (ra.trigger || rb.trigger) return true;
    return ra.dynamic || rb.dynamic;
}

// The world keeps pointers to the dispatcher, broadphase, solver and configuration it is given, so
// these have to be constructed before it and outlive it. All layers meet one another at the start.
PhysicsScene::PhysicsScene()
    : _configuration(CollisionPools()),
      _dispatcher(&_configuration),
      _broadphase(&_pairCache),
      _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
    assert(s_current == nullptr && "one physics scene at a time");
    s_current = this;
    _closedForm.RegisterWith(_dispatcher);
    _layerMasks.fill(LayerMask::ALL);
    // Gravity is applied with the other accelerations (ApplyForces), exactly and per body.
    _world.setGravity(btVector3(0, 0, 0));
    // Static objects sleep and are re-boxed only when they move.
    _world.setForceUpdateAllAabbs(false);
    // Replaces Bullet's default filter. It is set while the world is still empty, so no pair gets
    // in by the default rules.
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_pairFilter);
    _broadphase.setVelocityPrediction(BROADPHASE_PREDICTION);
}

// Components may outlive the scene: their record pointers are cleared so that a later Unregister
// returns at once, and bodies get their velocities back, from which a new registration would go
// on.
PhysicsScene::~PhysicsScene() {
    // Comes first because the tracker reaches into the collider records to empty their lists of
    // pairs. No exits are sent.
    _contacts.Clear();
    for (auto& proxy : _colliders) {
        if (proxy->collider == nullptr) continue;
        if (InWorld(*proxy)) _world.removeCollisionObject(proxy->object.get());
        proxy->collider->_proxy = nullptr;
    }
    for (auto& proxy : _bodies) {
        if (proxy->rigidbody == nullptr) continue;
        Rigidbody& rigidbody = *proxy->rigidbody;
        rigidbody._velocity = ToGlm(proxy->body->getLinearVelocity());
        rigidbody._angularVelocity = ToGlm(proxy->body->getAngularVelocity());
        _world.removeRigidBody(proxy->body.get());
        rigidbody._proxy = nullptr;
    }
    s_current = nullptr;
}

PhysicsScene* PhysicsScene::Current() { return s_current; }

// ---------------------------------------------------------------------------------------------
// Registration.

void PhysicsScene::Register(Rigidbody& rigidbody) {
    // A rigidbody has one record at a time. The record is filled and put into the world before the
    // colliders below it are handed over.
    assert(rigidbody._proxy == nullptr);
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& proxy = *owned;
    // Bodies and colliders draw from one counter, so ids are unique across both and grow in order
    // of registration. Sorting by id makes the order of work and of events repeatable.
    proxy.id = _nextId++;
    proxy.rigidbody = &rigidbody;
    proxy.transform = rigidbody.GetTransform();
    const Transform& transform = *proxy.transform;
    // No motion state is given: SyncBody and WriteBack carry poses in and out themselves. The
    // compound is still empty and the inertia zero; AddBody sets the real mass properties before
    // the body enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody._mass, nullptr, &proxy.compound, btVector3(0, 0, 0));
    info.m_friction = FRICTION;
    info.m_startWorldTransform = ToBullet(transform.GetPosition(), transform.GetRotation());
    proxy.body = std::make_unique<btRigidBody>(info);
    proxy.body->setUserIndex(ColliderProxy::BODY_TAG);
    proxy.body->setUserPointer(&proxy);
    proxy.body->setLinearVelocity(ToBullet(rigidbody._velocity));
    proxy.body->setAngularVelocity(ToBullet(rigidbody._angularVelocity));
    // Noted so that the first SyncBody finds the same matrix and does not take the starting pose
    // for a teleport.
    proxy.matrix = transform.LocalToWorld();
    proxy.scale = transform.GetLossyScale();
    // Has to be set before ReattachSubtree, since FindBody passes over rigidbodies without a
    // record.
    rigidbody._proxy = &proxy;
    _bodies.push_back(std::move(owned));
    AddBody(proxy);
    // Colliders on or below this object may so far have been static or have belonged to a body
    // further up; those whose nearest body is now this one move over.
    ReattachSubtree(*rigidbody.GetTransform());
}

void PhysicsScene::Unregister(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody._proxy;
    if (proxy == nullptr) return;
    // Saved in the component so that registering it again starts with the motion it had.
    rigidbody._velocity = ToGlm(proxy->body->getLinearVelocity());
    rigidbody._angularVelocity = ToGlm(proxy->body->getAngularVelocity());
    // Out of the world first, so that the rebuilds caused by the detaching below have no pairs or
    // boxes to update.
    RemoveBody(*proxy);
    // A copy, because Detach erases the members from the very lists this is taken from.
    std::vector<ColliderProxy*> members = proxy->solids;
    members.insert(members.end(), proxy->triggers.begin(), proxy->triggers.end());
    for (ColliderProxy* member : members) Detach(*member);
    assert(proxy->compound.getNumChildShapes() == 0);
    // Cleared only now. During the detaching the record still needs its rigidbody, as Detach skips
    // the rebuild of a body without one and the compound would keep its children; from here on
    // FindBody must no longer find this body.
    rigidbody._proxy = nullptr;
    proxy->rigidbody = nullptr;
    _needsCompaction = true;
    // Its colliders go to the next body up, or become static.
    for (ColliderProxy* member : members) Attach(*member);
}

void PhysicsScene::Register(Collider& collider) {
    assert(collider._proxy == nullptr);
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& proxy = *owned;
    proxy.id = _nextId++;
    proxy.collider = &collider;
    proxy.gameObject = collider.GetGameObject();
    proxy.transform = collider.GetTransform();
    collider._proxy = &proxy;
    // Lets SyncTransforms get from a changed transform to its colliders; several colliders may
    // share one transform.
    _collidersOn[proxy.transform].push_back(&proxy);
    // Makes the next sync visit this collider even if its transform is not among the changed ones.
    _registered.push_back(&proxy);
    // Moving the owner into the vector does not move the record, so the pointers taken above stay
    // good.
    _colliders.push_back(std::move(owned));
    Attach(proxy);
}

// Calling it for a collider without a record does nothing. The record leaves its place, the lookup
// lists and the contacts, but its memory stays until Compact, because events of the step in
// progress may still refer to it.
void PhysicsScene::Unregister(Collider& collider) {
    ColliderProxy* proxy = collider._proxy;
    if (proxy == nullptr) return;
    Detach(*proxy);
    collider._proxy = nullptr;
    proxy->collider = nullptr;
    auto on = _collidersOn.find(proxy->transform);
    if (on != _collidersOn.end()) {
        std::erase(on->second, proxy);
        if (on->second.empty()) _collidersOn.erase(on);
    }
    std::erase(_registered, proxy);
    _needsCompaction = true;
    const GameObject& object = *collider.GetGameObject();
    // Comes last because exits run game callbacks, which may call into the scene again; by then
    // the collider is out of all the lists. Its own object hears the exits only while it is active
    // and not about to be destroyed.
    _contacts.Remove(*proxy, object.IsActiveInHierarchy() && !object.IsDestroyPending());
}

// The mesh data is dropped only when the mesh itself changed; otherwise it survives the rebuild.
// Contact pairs are left alone: a pair that still touches in the next step goes on with a stay,
// without an exit and a new enter.
void PhysicsScene::RebuildCollider(ColliderProxy& proxy, bool meshChanged) {
    Detach(proxy);
    if (meshChanged) {
        proxy.meshTree.reset();
        proxy.meshData.reset();
    }
    Attach(proxy);
}

void PhysicsScene::ApplyBodySettings(BodyProxy& proxy) {
    // The record holds the kind of body Bullet was last told, the rigidbody the kind now wanted. A
    // change of kind needs the body added anew.
    if (proxy.kinematic != proxy.rigidbody->_isKinematic) {
        // A kinematic body's velocity comes from its moves; either way the body starts at rest.
        btRigidBody& body = *proxy.body;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet works out a kinematic body's velocity from the way between its interpolation pose
        // and its world pose; making them equal leaves no old motion to read.
        body.setInterpolationWorldTransform(body.getWorldTransform());
        ReaddBody(proxy);
    } else {
        // Constraints decide whether the body can take its solid's shape itself.
        RebuildCompound(proxy, false);
    }
}

// Takes the nearest registered rigidbody, starting at the collider's own object and going up. A
// rigidbody without a record is passed over, so its colliders go to the next one above. Meshes
// belong to no body and stay static.
BodyProxy* PhysicsScene::FindBody(const Collider& collider) const {
    if (collider.GetShapeType() == Collider::ShapeType::Mesh) return nullptr;
    for (const GameObject* object = collider.GetGameObject(); object != nullptr; object = object->ParentObject()) {
        for (Rigidbody* rigidbody : object->GetComponents<Rigidbody>()) {
            if (rigidbody->_proxy != nullptr) return rigidbody->_proxy;
        }
    }
    return nullptr;
}

// Notes the state that SyncCollider later compares against, builds the shape and picks one place
// for the collider. It clears nothing first, so a collider that already has a place must go
// through Detach. A collider of an inactive object stays registered without a shape.
void PhysicsScene::Attach(ColliderProxy& proxy) {
    Collider& collider = *proxy.collider;
    const GameObject& object = *collider.GetGameObject();
    Transform& transform = *collider.GetTransform();
    proxy.parent = transform.GetParent();
    proxy.root = transform.Root();
    proxy.layer = object.GetLayer();
    proxy.trigger = collider.IsTrigger();
    proxy.scale = transform.GetLossyScale();
    proxy.matrix = transform.LocalToWorld();
    // An object on its way out keeps no shape; its collider is about to unregister.
    if (!object.IsActiveInHierarchy() || object.IsDestroyPending()) return;

    ShapeBuilder::Build(proxy, proxy.scale, false);
    if (!proxy.shape) return;
    proxy.body = FindBody(collider);
    // The colliders of bodies are visited with their bodies; the scene watches the others'
    // transforms (a transform once watched stays so).
    if (proxy.body == nullptr) transform.SetWatched();
    // Static sphere triggers get no Bullet object at all: FindFieldTouches and RaycastAll look
    // them up in the field.
    if (proxy.body == nullptr && proxy.trigger && collider.GetShapeType() == Collider::ShapeType::Sphere) {
        _triggerField.Add(proxy, FieldCenter(proxy), FieldRadius(proxy));
        return;
    }
    if (collider.GetShapeType() == Collider::ShapeType::Mesh && object.GetComponentInParent<Rigidbody>() != nullptr) {
        Log::Warningf("MeshCollider on '{}' does not move with the body above it; it stays static", object.GetName());
    }
    // A solid has no object of its own; its shape becomes part of the body's Bullet object.
    // Triggers cannot share that object, since the flag for no contact response holds for a whole
    // object.
    if (proxy.body != nullptr && !proxy.trigger) {
        InsertById(proxy.body->solids, &proxy);
        RebuildCompound(*proxy.body, false);
        return;
    }
    if (proxy.body != nullptr) InsertById(proxy.body->triggers, &proxy);
    AddObject(proxy);
}

// Finds the collider's place by what the record holds: a field index, then an object of its own,
// else a share in a body. Safe to follow with Attach; contacts are not ended here.
void PhysicsScene::Detach(ColliderProxy& proxy) {
    if (proxy.fieldIndex >= 0) {
        _triggerField.Remove(proxy);
    } else if (proxy.object) {
        // Counts changes to the static solids. Triggers and colliders of bodies leave it as it is.
        if (proxy.body == nullptr && !proxy.trigger) ++_staticVersion;
        if (InWorld(proxy)) {
            _world.removeCollisionObject(proxy.object.get());
            CountInWorld(proxy.layer, -1);
        } else {
            // An object outside the world is one that AddObject put on the list of triggers kept
            // out of Bullet.
            std::erase(_fieldOnly, &proxy);
        }
        proxy.object.reset();
        if (proxy.body != nullptr) std::erase(proxy.body->triggers, &proxy);
    } else if (proxy.body != nullptr) {
        std::erase(proxy.body->solids, &proxy);
        // Has to run while the shape still exists, as the compound or the body itself points to
        // it.
        if (proxy.body->rigidbody != nullptr) RebuildCompound(*proxy.body, false);
    }
    proxy.body = nullptr;
    proxy.childIndex = -1;
    // Makes FollowBody work out the placement anew after the next Attach.
    proxy.mounted = false;
    // Last of all, when neither an object nor a body refers to the shape any more.
    proxy.shape.reset();
}

// Moves just the colliders whose nearest body is no longer the one they are on; those under a
// deeper rigidbody keep theirs.
void PhysicsScene::ReattachSubtree(Transform& root) {
    for (Collider* collider : root.GetGameObject()->GetComponentsInChildren<Collider>()) {
        ColliderProxy* proxy = collider->_proxy;
        if (proxy == nullptr || FindBody(*collider) == proxy->body) continue;
        Detach(*proxy);
        Attach(*proxy);
    }
}

// Counts the objects in Bullet's world. The solids of a body count as one object together, and
// triggers in the field or kept out of the broadphase do not count.
bool PhysicsScene::HasRoom(const std::string& name) const {
    if (_world.getNumCollisionObjects() < static_cast<int>(MAX_OBJECTS)) return true;
    Log::Errorf("Physics is full ({} objects): '{}' takes no part", MAX_OBJECTS, name);
    return false;
}

void PhysicsScene::AddObject(ColliderProxy& proxy) {
    // Returns before the object is made: a null object tells the sync and query code that there is
    // nothing to place.
    if (!HasRoom(proxy.collider->GetGameObject()->GetName())) return;
    proxy.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *proxy.object;
    object.setCollisionShape(proxy.shape.get());
    object.setUserIndex(ColliderProxy::COLLIDER_TAG);
    object.setUserPointer(&proxy);
    object.setFriction(FRICTION);
    // A collider with a body comes here only as a trigger, and it moves with that body, hence
    // kinematic.
    int flags = proxy.body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the overlap but applies no impulse. ForgetTriggerPoints recognises
    // triggers by this flag.
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    if (proxy.body == nullptr && !proxy.trigger) ++_staticVersion;
    // Before the object is added, because Bullet computes its first broadphase box from this pose.
    PlaceStandalone(proxy);
    // A trigger of a body moves every step; a static collider sleeps until code moves it.
    object.forceActivationState(proxy.body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (proxy.body != nullptr && proxy.trigger && !MeetsWorld(proxy.layer)) {
        // Nothing in Bullet is on a layer it meets (a relay that hears only of the field's
        // bubbles): it stays out of the broadphase, and only the field and rays look at it.
        InsertById(_fieldOnly, &proxy);
        return;
    }
    _world.addCollisionObject(&object, GroupOf(proxy.layer), MaskOf(proxy.layer));
    CountInWorld(proxy.layer, 1);
}

void PhysicsScene::AddBody(BodyProxy& proxy) {
    const Rigidbody& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    // Kind and layer are noted as Bullet is told them; ApplyBodySettings and SyncBody compare
    // against these to see a change.
    proxy.kinematic = rigidbody._isKinematic;
    proxy.layer = rigidbody.GetGameObject()->GetLayer();
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (proxy.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    UpdateMassProperties(proxy);
    // A refused body keeps its record but stays out of the world; the isInWorld tests elsewhere
    // pass over it.
    if (!HasRoom(rigidbody.GetGameObject()->GetName())) return;
    _world.addRigidBody(&body, GroupOf(proxy.layer), MaskOf(proxy.layer));
    CountInWorld(proxy.layer, 1);
    // The body never falls asleep, so its pairs are still tested when it lies still.
    body.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsScene::ReaddBody(BodyProxy& proxy) {
    // Bullet settles a body's pairs, and whether it moves, when the body is added.
    RemoveBody(proxy);
    AddBody(proxy);
}

void PhysicsScene::RemoveBody(BodyProxy& proxy) {
    if (!proxy.body->isInWorld()) return;
    _world.removeRigidBody(proxy.body.get());
    // Uses the layer noted when the body was added, not its object's present one. A body moved
    // from layer 3 to 5 counts down 3 here and up 5 in AddBody.
    CountInWorld(proxy.layer, -1);
}

// Having an object is not enough: triggers kept out of the broadphase have one without a handle.
bool PhysicsScene::InWorld(const ColliderProxy& proxy) {
    return proxy.object && proxy.object->getBroadphaseHandle() != nullptr;
}

// Keeps one bit for each layer with at least one object in Bullet. The first object on layer 4
// sets bit 4, a second changes nothing, and the bit goes when the last one leaves. Additions and
// removals must therefore come in pairs with the same layer.
void PhysicsScene::CountInWorld(int layer, int delta) {
    int& count = _worldLayerCounts[layer];
    count += delta;
    assert(count >= 0);
    const std::uint32_t bit = LayerMask::Of(layer);
    const std::uint32_t before = _worldLayers;
    _worldLayers = count > 0 ? (_worldLayers | bit) : (_worldLayers & ~bit);
    // A layer new to Bullet may be one that triggers kept out of it meet: the sync before the
    // next step lets them in.
    if (_worldLayers != before && count > 0) _fieldOnlyStale = true;
}

// One direction is enough, because IgnoreLayerCollision changes both layers' masks together.
bool PhysicsScene::MeetsWorld(int layer) const { return (_layerMasks[layer] & _worldLayers) != 0; }

// Lets in triggers whose layer now meets something in Bullet. Nothing is moved the other way here:
// a trigger already in the world stays there when its partners leave.
void PhysicsScene::AdmitFieldOnly() {
    if (!_fieldOnlyStale) return;
    // Cleared before the work, since a trigger that enters may bring a new layer into Bullet and
    // raise the flag again for the next sync.
    _fieldOnlyStale = false;
    // Gathered first, because Detach erases from the list being read.
    std::vector<ColliderProxy*> entering;
    for (ColliderProxy* proxy : _fieldOnly) {
        if (MeetsWorld(proxy->layer)) entering.push_back(proxy);
    }
    for (ColliderProxy* proxy : entering) {
        Detach(*proxy);
        Attach(*proxy);
    }
}

// Works out anew where each solid sits on the body and which shape Bullet gets. With `reshape` the
// shapes are also rebuilt at their present world scale. Mass properties and, in the world, the
// broadphase box follow at the end.
void PhysicsScene::RebuildCompound(BodyProxy& proxy, bool reshape) {
    btCompoundShape& compound = proxy.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const Transform& bodyTransform = *proxy.transform;
    const glm::vec3 bodyPosition = bodyTransform.GetPosition();
    const glm::quat toBody = glm::inverse(bodyTransform.GetRotation());
    for (std::size_t i = 0; i < proxy.solids.size(); ++i) {
        ColliderProxy& solid = *proxy.solids[i];
        const Transform& transform = *solid.transform;
        if (reshape) {
            solid.scale = transform.GetLossyScale();
            ShapeBuilder::Build(solid, solid.scale, false);
        }
        // The position in the list is also the position in the compound, since children are added
        // in this order. FindFieldTouches looks up child poses by it.
        solid.childIndex = static_cast<int>(i);
        if (&transform == &bodyTransform) {
            // On the body's own transform: exactly its scaled centre, unturned, whichever way the
            // body faces.
            solid.localPosition = transform.GetLossyScale() * ShapeBuilder::LocalCenter(*solid.collider);
            solid.localRotation = glm::quat(1, 0, 0, 0);
            continue;
        }
        // From world space into the body's unscaled frame. A body at (1, 0, 0) facing straight
        // with a solid centred at (1, 2, 0) gives (0, 2, 0).
        solid.localPosition = toBody * (transform.TransformPoint(ShapeBuilder::LocalCenter(*solid.collider)) - bodyPosition);
        solid.localRotation = toBody * transform.GetRotation();
    }
    const bool turns = (proxy.rigidbody->_constraints & Rigidbody::FreezeRotation) != Rigidbody::FreezeRotation;
    // A single unturned solid can be the body's shape itself, without a compound. If the body can
    // turn, it must also be centred, as Bullet turns a body about its origin. A capsule centred at
    // (0, 1, 0) is direct with all rotation frozen, and goes into the compound otherwise.
    const bool direct = proxy.solids.size() == 1 && proxy.solids[0]->localRotation == glm::quat(1, 0, 0, 0) &&
                        (!turns || proxy.solids[0]->localPosition == glm::vec3(0.0f));
    if (!direct) {
        for (const ColliderProxy* solid : proxy.solids) {
            compound.addChildShape(ToBullet(solid->localPosition, solid->localRotation), solid->shape.get());
        }
    }
    btRigidBody& body = *proxy.body;
    const glm::vec3 offset = direct ? proxy.solids[0]->localPosition : glm::vec3(0.0f);
    if (direct != proxy.direct || offset != proxy.offset) {
        // Bullet's pose follows the solid's centre; the transform's pose stays.
        const glm::vec3 position = proxy.PositionOf(body.getWorldTransform());
        const glm::vec3 interpolated = proxy.PositionOf(body.getInterpolationWorldTransform());
        // Changed between the reading and the writing of the poses: the transform's positions
        // above are worked out with the old values, the new origins below with the new ones.
        proxy.direct = direct;
        proxy.offset = offset;
        btTransform pose = body.getWorldTransform();
        pose.setOrigin(proxy.OriginOf(position, pose.getBasis()));
        body.setWorldTransform(pose);
        pose = body.getInterpolationWorldTransform();
        pose.setOrigin(proxy.OriginOf(interpolated, pose.getBasis()));
        body.setInterpolationWorldTransform(pose);
    }
    btCollisionShape* shape = direct ? proxy.solids[0]->shape.get() : &compound;
    if (body.getCollisionShape() != shape) {
        // A shape of the same kind (a grown capsule) keeps the pairs' algorithms, which read the
        // shapes at every test, but not their points; another kind needs algorithms of its own.
        const bool sameKind = direct && body.getCollisionShape()->getShapeType() == shape->getShapeType();
        body.setCollisionShape(shape);
        if (body.isInWorld()) {
            if (sameKind) {
                ClearManifolds(body);
            } else {
                _pairCache.cleanProxyFromPairs(body.getBroadphaseHandle(), &_dispatcher);
            }
        }
    }
    // After the placement, because the inertia depends on the solids' local poses and on whether
    // the shape is direct.
    UpdateMassProperties(proxy);
    if (body.isInWorld()) _world.updateSingleAabb(&body);
}

void PhysicsScene::UpdateMassProperties(BodyProxy& proxy) {
    const Rigidbody& rigidbody = *proxy.rigidbody;
    btRigidBody& body = *proxy.body;
    if (rigidbody._isKinematic) {
        // No mass means no inverse mass, so neither impulses nor contacts push a kinematic body.
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // Each solid carries a share of the mass by volume; its inertia is turned into the
        // body's frame and moved to the body's origin. Without solids: a sphere of radius 0.5.
        const float mass = rigidbody._mass;
        // Two fifths of mass × radius², with 0.5² = 0.25; a mass of 10 gives 1 about each axis.
        glm::vec3 inertia(0.4f * mass * 0.25f);
        if (!proxy.solids.empty()) {
            float volume = 0;
            for (const ColliderProxy* solid : proxy.solids) volume += ShapeBuilder::Volume(*solid->shape);
            inertia = glm::vec3(0.0f);
            for (const ColliderProxy* solid : proxy.solids) {
                // With a mass of 8 and volumes 1 and 3, the shares are 2 and 6. If the volumes add
                // up to nothing, the mass is split evenly, which avoids a division by zero.
                const float share = volume > 0 ? mass * ShapeBuilder::Volume(*solid->shape) / volume
                                               : mass / static_cast<float>(proxy.solids.size());
                btVector3 local;
                solid->shape->calculateLocalInertia(share, local);
                const glm::mat3 turn = glm::mat3_cast(solid->localRotation);
                // The local inertia is a diagonal in the solid's own axes; turn × diagonal ×
                // transposed turn expresses it in the body's axes.
                const glm::mat3 tensor = turn * glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0),
                                                          glm::vec3(0, 0, local.z())) * glm::transpose(turn);
                // A direct solid's centre is the centre of mass.
                const glm::vec3 d = proxy.direct ? glm::vec3(0.0f) : solid->localPosition;
                const float d2 = glm::dot(d, d);
                // The parallel axis rule, for the diagonal terms alone. A share of 2 at (0, 3, 0)
                // adds 2 × 9 = 18 about x and z and nothing about y, the axis it lies on.
                for (int axis = 0; axis < 3; ++axis) inertia[axis] += tensor[axis][axis] + share * (d2 - d[axis] * d[axis]);
            }
        }
        body.setMassProps(mass, ToBullet(inertia));
    }
    // Mass properties set the local inverse inertia; this turns it into the world tensor that
    // ApplyForces reads.
    body.updateInertiaTensor();
    const unsigned constraints = rigidbody._constraints;
    auto factor = [constraints](unsigned x, unsigned y, unsigned z) {
        // Velocities are multiplied by these factors, so 0 on a frozen axis removes the motion
        // along it.
        return btVector3((constraints & x) ? 0 : 1, (constraints & y) ? 0 : 1, (constraints & z) ? 0 : 1);
    };
    body.setLinearFactor(factor(Rigidbody::FreezePositionX, Rigidbody::FreezePositionY, Rigidbody::FreezePositionZ));
    body.setAngularFactor(factor(Rigidbody::FreezeRotationX, Rigidbody::FreezeRotationY, Rigidbody::FreezeRotationZ));
    // A body that cannot turn has no gyroscopic term to compute (it is zero).
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body.setFlags(body.getAngularFactor().isZero() ? (body.getFlags() & ~gyroscopic) : (body.getFlags() | gyroscopic));
    body.setDamping(DampingOf(rigidbody._drag), DampingOf(rigidbody._angularDrag));
}

// ---------------------------------------------------------------------------------------------
// The step.

void PhysicsScene::Step(float dt) {
    // Records are freed here, before the step's loops begin and after the events of the previous
    // step went out.
    Compact();
    // Comes before the forces because a layer, shape or kind change may set a body's mass
    // properties anew.
    SyncTransforms();
    ApplyForces(dt);
    // Both FindFieldTouches and ReadTouches report into the step that begins here; a pair neither
    // of them reports ends in End.
    _contacts.Begin();
    FindFieldTouches();
    ForgetTriggerPoints();
    // One call is exactly one step of dt.
    _world.stepSimulation(dt, 1, dt);
    // Before the callbacks of End, which thus see the transforms where the step left them.
    WriteBack();
    ReadTouches();
    // Last, because callbacks may add, move or remove colliders while none of the scene's own
    // loops over records is running.
    _contacts.End();
}

void PhysicsScene::SyncTransforms() {
    AdmitFieldOnly();
    // The colliders of a body move with it, nearly always: they are visited with their body.
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        if (_bodies[i]->rigidbody == nullptr) continue;
        // The body first: its followers are placed from the matrix and scale noted there.
        SyncBody(*_bodies[i]);
        SyncFollowers(*_bodies[i]);
    }
    // Of the others, most (a bubble field's) stand still: only those whose transform or layer
    // changed, and the new ones, are visited.
    Transform::TakeChanged(_changed);
    // Takes over the newly registered colliders; the cleared old list becomes the next one, so its
    // memory is used again.
    _toSync.swap(_registered);
    _registered.clear();
    for (const Transform* transform : _changed) {
        auto on = _collidersOn.find(transform);
        if (on == _collidersOn.end()) continue;
        for (ColliderProxy* proxy : on->second) {
            // Colliders of bodies were visited with their bodies above.
            if (proxy->body == nullptr) _toSync.push_back(proxy);
        }
    }
    // Id order does not depend on the order in which transforms changed. It also brings duplicates
    // together for the erase below: a new collider on a changed transform is listed twice.
    std::sort(_toSync.begin(), _toSync.end(), [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
    _toSync.erase(std::unique(_toSync.begin(), _toSync.end()), _toSync.end());
    for (ColliderProxy* proxy : _toSync) {
        if (proxy->collider != nullptr) SyncCollider(*proxy);
    }
}

void PhysicsScene::SyncFollowers(BodyProxy& body) {
    // In id order; a collider that moves to another body or away changes the lists.
    _followers.clear();
    // Works on a merged copy. Both lists are sorted by id, as the merge requires.
    std::merge(body.solids.begin(), body.solids.end(), body.triggers.begin(), body.triggers.end(),
               std::back_inserter(_followers), [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
    for (ColliderProxy* proxy : _followers) {
        if (proxy->collider != nullptr) SyncCollider(*proxy);
    }
}

// Takes over, in this order, a new layer, a pose set through the transform, the requested moves,
// and changes of the solids' scale or placement.
void PhysicsScene::SyncBody(BodyProxy& proxy) {
    Rigidbody& rigidbody = *proxy.rigidbody;
    const Transform& transform = *proxy.transform;
    btRigidBody& body = *proxy.body;
    if (rigidbody.GetGameObject()->GetLayer() != proxy.layer) ReaddBody(proxy);
    const std::uint64_t version = transform.Version();
    const bool changed = version != proxy.transformVersion;
    proxy.transformVersion = version;
    if (changed) {
        const glm::mat4& matrix = transform.LocalToWorld();
        // A new version alone is no teleport: the world matrix must differ too. WriteBack notes
        // the matrix and version it leaves, so the scene's own writes do not count as placed by
        // code.
        if (matrix != proxy.matrix) {
            // Placed by code: a teleport that keeps the velocity.
            const btTransform pose = proxy.PoseOf(transform.GetPosition(), transform.GetRotation());
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            proxy.matrix = matrix;
        }
    }
    proxy.moved = false;
    if (rigidbody._hasMovePosition || rigidbody._hasMoveRotation) {
        btTransform pose = body.getWorldTransform();
        // Without a requested position the transform's place is kept, read from the pose before
        // the new rotation goes in.
        const glm::vec3 position = rigidbody._hasMovePosition ? rigidbody._movePosition : proxy.PositionOf(pose);
        if (rigidbody._hasMoveRotation) pose.setRotation(ToBullet(glm::normalize(rigidbody._moveRotation)));
        // A direct solid's origin lies at an offset from the transform, so a turn alone moves it
        // as well. In a compound the origin is the transform's position and a turn leaves it
        // alone.
        if (rigidbody._hasMovePosition || proxy.direct) pose.setOrigin(proxy.OriginOf(position, pose.getBasis()));
        // A request holds for one step.
        rigidbody._hasMovePosition = rigidbody._hasMoveRotation = false;
        body.setWorldTransform(pose);
        // A kinematic body sweeps from its old pose to the new one through the step, at the
        // velocity that takes; a dynamic one is simply placed.
        if (!proxy.kinematic) body.setInterpolationWorldTransform(pose);
        // WriteBack passes over kinematic bodies that did not move.
        proxy.moved = true;
    }
    if (changed) proxy.scale = transform.GetLossyScale();
    // The solids' world scale and their placement on the body.
    bool reshape = false;
    // `replace` asks for new placements with the shapes as they are, `reshape` for new shapes as
    // well.
    bool replace = false;
    glm::quat toBody;
    bool turned = false;
    for (const ColliderProxy* solid : proxy.solids) {
        const Transform& own = *solid->transform;
        if (&own == &transform) {
            // A solid on the body's own transform can differ in scale alone; its placement follows
            // from that.
            if (changed && proxy.scale != solid->scale) reshape = true;
            continue;
        }
        if (!turned) {
            // Worked out once, and only if a solid sits on another transform than the body's.
            toBody = glm::inverse(transform.GetRotation());
            turned = true;
        }
        if (own.GetLossyScale() != solid->scale) reshape = true;
        // The same formula as in RebuildCompound. If the two drifted apart, the comparison below
        // would ask for a rebuild again and again.
        const glm::vec3 position = toBody * (own.TransformPoint(ShapeBuilder::LocalCenter(*solid->collider)) - transform.GetPosition());
        if (position != solid->localPosition || toBody * own.GetRotation() != solid->localRotation) replace = true;
    }
    if (reshape || replace) RebuildCompound(proxy, reshape);
}

// Does the least that the change calls for: nothing, a new place, a new shape, or a full Detach
// and Attach when parent, root or layer changed.
void PhysicsScene::SyncCollider(ColliderProxy& proxy) {
    Transform& transform = *proxy.transform;
    const int layer = proxy.gameObject->GetLayer();
    // Nothing about the transform changed since the last sync, and the layer is the same.
    const std::uint64_t version = transform.Version();
    if (version == proxy.transformVersion && layer == proxy.layer) return;
    proxy.transformVersion = version;
    if (transform.GetParent() != proxy.parent || transform.Root() != proxy.root ||
        (layer != proxy.layer && (proxy.object || proxy.fieldIndex >= 0))) {
        // Moved in the hierarchy (perhaps onto another body) or onto another layer.
        Detach(proxy);
        Attach(proxy);
        return;
    }
    // Reached with a new layer only by a collider without an object or field place. A solid needs
    // no more than the note, since its body's layer decides what it meets.
    proxy.layer = layer;
    if (proxy.fieldIndex >= 0) {
        const glm::mat4& matrix = transform.LocalToWorld();
        if (matrix == proxy.matrix) return;
        proxy.matrix = matrix;
        // Before Place, which reads the radius from the shape. For a sphere, the one kind in the
        // field, Reshape succeeds.
        if (transform.GetLossyScale() != proxy.scale) Reshape(proxy);
        _triggerField.Place(proxy, FieldCenter(proxy), FieldRadius(proxy));
        return;
    }
    // Solids of a body were placed by SyncBody already, and a collider without a shape has nothing
    // to place.
    if (!proxy.object) return;
    // For a trigger directly below the body, the body's matrix and the local placement are enough.
    // Triggers further down go the general way.
    if (proxy.body != nullptr && transform.GetParent() == proxy.body->transform) {
        FollowBody(proxy);
        return;
    }
    if (proxy.body == nullptr) {
        const glm::mat4& matrix = transform.LocalToWorld();
        if (matrix == proxy.matrix) return;
        proxy.matrix = matrix;
    }
    if (transform.GetLossyScale() != proxy.scale && !Reshape(proxy)) {
        Detach(proxy);
        Attach(proxy);
        return;
    }
    PlaceStandalone(proxy);
    if (proxy.body == nullptr && !proxy.trigger) ++_staticVersion;
    // The step boxes active objects again anyway; sleeping ones (static colliders) only here.
    if (!proxy.object->isActive() && InWorld(proxy)) _world.updateSingleAabb(proxy.object.get());
}

// Changes the shape in place where it can, which keeps the object's broadphase entry. False means
// that nothing was changed and the caller has to Detach and Attach.
bool PhysicsScene::Reshape(ColliderProxy& proxy) {
    // A mesh's shape shares its triangle tree with the mesh: that one goes the long way.
    if (proxy.collider->GetShapeType() == Collider::ShapeType::Mesh) return false;
    const glm::vec3 scale = proxy.collider->GetTransform()->GetLossyScale();
    if (proxy.collider->GetShapeType() == Collider::ShapeType::Sphere) {
        // A sphere takes its new radius as it is: its pairs' algorithms read it at every test,
        // their manifolds' points start afresh.
        const auto& sphere = static_cast<const SphereCollider&>(*proxy.collider);
        static_cast<btSphereShape&>(*proxy.shape).setUnscaledRadius(sphere.ScaledRadius(scale));
        proxy.scale = scale;
        if (InWorld(proxy)) ClearManifolds(*proxy.object);
        if (proxy.body == nullptr && !proxy.trigger) ++_staticVersion;
        return true;
    }
    // Kept until the function returns: Bullet's pair algorithms may still refer to the old shape
    // until they are cleaned below.
    std::unique_ptr<btCollisionShape> previous = std::move(proxy.shape);
    ShapeBuilder::Build(proxy, scale, false);
    if (!proxy.shape) {
        // Puts the old shape back, so that the object never points to a freed one while the caller
        // detaches it.
        proxy.shape = std::move(previous);
        return false;
    }
    proxy.scale = scale;
    // The object keeps its place in the broadphase and its pairs; only the pairs' algorithms,
    // made for the shape they met, are made anew (before the old shape goes).
    proxy.object->setCollisionShape(proxy.shape.get());
    _pairCache.cleanProxyFromPairs(proxy.object->getBroadphaseHandle(), &_dispatcher);
    if (proxy.body == nullptr && !proxy.trigger) ++_staticVersion;
    return true;
}

// Needs a collider whose parent is the body's transform, and SyncBody run before it. The local
// placement is kept in the record, so a trigger that rides along unchanged costs one matrix
// product.
void PhysicsScene::FollowBody(ColliderProxy& proxy) {
    const Transform& transform = *proxy.transform;
    const BodyProxy& body = *proxy.body;
    if (!proxy.mounted || transform.GetLocalPosition() != proxy.mountPosition ||
        transform.GetLocalRotation() != proxy.mountRotation || transform.GetLocalScale() != proxy.mountScale) {
        proxy.mounted = true;
        proxy.mountPosition = transform.GetLocalPosition();
        proxy.mountRotation = transform.GetLocalRotation();
        proxy.mountScale = transform.GetLocalScale();
        // The collider's centre in the body's local space. With a local position of (0, 1, 0),
        // scale 2, no turn and a centre at (0.5, 0, 0) it is (1, 1, 0).
        proxy.mountPoint = proxy.mountPosition +
                           proxy.mountRotation * (proxy.mountScale * ShapeBuilder::LocalCenter(*proxy.collider));
    }
    // The world scale as the transform makes it: the parent's times the local one.
    if (body.scale * proxy.mountScale != proxy.scale && !Reshape(proxy)) {
        Detach(proxy);
        Attach(proxy);
        return;
    }
    const glm::vec3 center(body.matrix * glm::vec4(proxy.mountPoint, 1.0f));
    if (proxy.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // A sphere is the same whichever way it is turned: only its centre moves.
        btTransform pose = proxy.object->getWorldTransform();
        pose.setOrigin(ToBullet(center));
        proxy.object->setWorldTransform(pose);
        return;
    }
    const glm::quat rotation = body.transform->GetRotation() * proxy.mountRotation;
    proxy.object->setWorldTransform(ToBullet(center, rotation));
}

// Sets the object's pose and nothing else. The broadphase box is left to the callers: AddObject
// adds the object afterwards, SyncCollider updates the box of a sleeping one.
void PhysicsScene::PlaceStandalone(ColliderProxy& proxy) {
    const Transform& transform = *proxy.collider->GetTransform();
    const glm::vec3 center = transform.TransformPoint(ShapeBuilder::LocalCenter(*proxy.collider));
    proxy.object->setWorldTransform(ToBullet(center, transform.GetRotation()));
}

void PhysicsScene::ApplyForces(float dt) {
    for (auto& owned : _bodies) {
        BodyProxy& proxy = *owned;
        if (proxy.rigidbody == nullptr) continue;
        Rigidbody& rigidbody = *proxy.rigidbody;
        // Taken and emptied in one go, before the test for kinematic bodies, so that forces given
        // to one do not pile up and act when it turns dynamic.
        const Rigidbody::Accumulated linear = std::exchange(rigidbody._linear, {});
        const Rigidbody::Accumulated angular = std::exchange(rigidbody._angular, {});
        btRigidBody& body = *proxy.body;
        if (proxy.kinematic) continue;
        const float inverseMass = body.getInvMass();
        glm::vec3 acceleration = linear.acceleration + linear.force * inverseMass;
        if (rigidbody._useGravity) acceleration += _gravity;
        glm::vec3 velocity = ToGlm(body.getLinearVelocity());
        // With a mass of 2 and a step of 0.02, a force of 10 adds 0.1, an impulse of 10 adds 5 and
        // a velocity change of 10 adds all 10.
        velocity += acceleration * dt + linear.impulse * inverseMass + linear.velocityChange;
        body.setLinearVelocity(ToBullet(velocity) * body.getLinearFactor());

        const btMatrix3x3& inverseInertia = body.getInvInertiaTensorWorld();
        glm::vec3 spin = ToGlm(body.getAngularVelocity());
        spin += angular.acceleration * dt + ToGlm(inverseInertia * ToBullet(angular.force * dt + angular.impulse)) +
                angular.velocityChange;
        body.setAngularVelocity(ToBullet(spin) * body.getAngularFactor());
        // The velocity with the forces in it but before contacts are solved; the tracker takes the
        // relative velocity of a collision from it. Kinematic bodies get theirs in WriteBack.
        proxy.stepVelocity = ToGlm(body.getLinearVelocity());
    }
}

// Asks the field about the solids and triggers of bodies alone, in line with ShouldPair: a field
// trigger has no body, so another collider without one cannot touch it.
void PhysicsScene::FindFieldTouches() {
    _fieldPairs = 0;
    if (_triggerField.Count() == 0) return;
    auto find = [this](ColliderProxy& proxy, const btTransform& pose, int layer) {
        _found.clear();
        _triggerField.Overlapping(*proxy.shape, pose, static_cast<std::uint32_t>(MaskOf(layer)), _found);
        for (ColliderProxy* trigger : _found) {
            // Report requires the lower id first.
            if (proxy.id < trigger->id) {
                _contacts.Report(proxy, *trigger, true);
            } else {
                _contacts.Report(*trigger, proxy, true);
            }
        }
        _fieldPairs += _found.size();
    };
    for (const auto& owned : _bodies) {
        const BodyProxy& body = *owned;
        if (body.rigidbody == nullptr || !body.body->isInWorld()) continue;
        // A body's solids meet others on the body's layer, as its Bullet object does.
        const btTransform& pose = body.body->getWorldTransform();
        for (ColliderProxy* solid : body.solids) {
            // A direct solid is the body's shape, so the body's pose is its own; otherwise the
            // child pose in the compound is applied on top.
            find(*solid, body.direct ? pose : pose * body.compound.getChildTransform(solid->childIndex), body.layer);
        }
        for (ColliderProxy* trigger : body.triggers) {
            if (trigger->object) find(*trigger, trigger->object->getWorldTransform(), trigger->layer);
        }
    }
}

// Empties the points but keeps the manifolds and the pairs; the next collision test fills them
// again. It walks all manifolds of the world, so its cost grows with the whole scene.
void PhysicsScene::ClearManifolds(const btCollisionObject& object) {
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getBody0() == &object || manifold.getBody1() == &object) manifold.clearManifold();
    }
}

// Manifolds carry points over from step to step. For triggers the old ones are thrown away, so
// that a touch read after the step was found in that step.
void PhysicsScene::ForgetTriggerPoints() {
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        if (!manifold.getBody0()->hasContactResponse() || !manifold.getBody1()->hasContactResponse()) manifold.clearManifold();
    }
}

void PhysicsScene::WriteBack() {
    std::vector<std::tuple<int, std::uint64_t, BodyProxy*>>& order = _writeOrder;
    order.clear();
    for (auto& owned : _bodies) {
        BodyProxy& proxy = *owned;
        if (proxy.rigidbody == nullptr) continue;
        // Bullet derives this velocity from the body's move during the step, so it can be read
        // only afterwards.
        if (proxy.kinematic) proxy.stepVelocity = ToGlm(proxy.body->getLinearVelocity());
        if (proxy.kinematic && !proxy.moved) continue;
        // Tuples sort by depth, then by id. Ids are unique, so the pointer never decides the
        // order.
        order.emplace_back(Depth(*proxy.transform), proxy.id, &proxy);
    }
    // Parents first, so that a child body placed after its parent keeps its own world pose.
    std::sort(order.begin(), order.end());
    for (auto& [depth, id, proxy] : order) {
        const btTransform& pose = proxy->body->getWorldTransform();
        proxy->transform->SetPositionAndRotation(proxy->PositionOf(pose), ToGlm(pose.getRotation()));
    }
    for (auto& [depth, id, proxy] : order) {
        const Transform& transform = *proxy->transform;
        proxy->matrix = transform.LocalToWorld();
        // With the matrix, tells the next SyncBody that this pose came from Bullet.
        proxy->transformVersion = transform.Version();
    }
}

void PhysicsScene::ReadTouches() {
    const int manifolds = _dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        // A manifold may be older than a change of the objects' kind, so the rule is asked again.
        if (!ShouldPair(objectA, objectB)) continue;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // The distance is negative where shapes overlap. A point at 0.005 counts as touching,
            // one at 0.015 does not.
            if (point.getDistance() > CONTACT_DISTANCE) continue;
            // The index names the child that was hit, which leads from a body's object to the one
            // solid among its several.
            ColliderProxy* a = ColliderProxy::Resolve(&objectA, point.m_index0);
            ColliderProxy* b = ColliderProxy::Resolve(&objectB, point.m_index1);
            if (a == nullptr || b == nullptr || a->collider == nullptr || b->collider == nullptr) continue;
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            if (b->id < a->id) {
                std::swap(a, b);
                // Bullet's normal points from its second object toward the first. After the swap
                // it has to be turned round to point from b toward a again, as the tracker's
                // points do.
                normal = -normal;
            }
            const bool trigger = a->trigger || b->trigger;
            // A pair's points gather in manifold order, over however many manifolds hold it.
            std::vector<Collision::ContactPoint>& points = _contacts.Report(*a, *b, trigger);
            // For a trigger the report itself is the touch; it carries no points.
            if (trigger) continue;
            Collision::ContactPoint& contact = points.emplace_back();
            // Bullet gives a point on each surface; the middle between them is reported.
            contact.point = (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            contact.normal = normal;
            contact.separation = point.getDistance();
        }
    }
}

void PhysicsScene::Compact() {
    if (!_needsCompaction) return;
    _needsCompaction = false;
    // Until now these records were merely marked by a null component.
    std::erase_if(_bodies, [](const auto& proxy) { return proxy->rigidbody == nullptr; });
    std::erase_if(_colliders, [](const auto& proxy) { return proxy->collider == nullptr; });
}

void PhysicsScene::BeforeWorldUnload() {
    const World* persistent = &Engine::Current().PersistentWorld();
    // Colliders outside the persistent world are leaving: their pairs end, and exits go only to
    // the sides that stay.
    _contacts.Drop([persistent](const Collider& collider) { return collider.GetGameObject()->GetWorld() != persistent; });
}

std::size_t PhysicsScene::BodyCount() const {
    return std::count_if(_bodies.begin(), _bodies.end(), [](const auto& proxy) { return proxy->rigidbody != nullptr; });
}

std::size_t PhysicsScene::ColliderCount() const {
    return std::count_if(_colliders.begin(), _colliders.end(), [](const auto& proxy) { return proxy->collider != nullptr; });
}

// Broadphase pairs overlap by their boxes and need not touch; the field's share is what the last
// step found there.
std::size_t PhysicsScene::CandidatePairCount() const {
    return static_cast<std::size_t>(_broadphase.getOverlappingPairCache()->getNumOverlappingPairs()) + _fieldPairs;
}

// ---------------------------------------------------------------------------------------------
// Queries and settings.

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, RaycastHit* hit) {
    // Gathers all hits and gives the first of the list. `hit` may be null when only the yes or no
    // matters.
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return false;
    if (hit != nullptr) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask, bool hitTriggers) {
    const float length = glm::length(direction);
    // The comparisons are written negated so that NaN fails them as well: NaN > 0 is false, and
    // its negation returns no hits.
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f) || !std::isfinite(origin.x + origin.y + origin.z)) {
        return {};
    }
    const float distance = std::min(maxDistance, MAX_RAY_LENGTH);
    // The direction's length does not matter: (0, 0, 5) with a distance of 10 ends 10 units along
    // z.
    const glm::vec3 to = origin + direction / length * distance;
    RayQuery query(ToBullet(origin), ToBullet(to), layerMask, hitTriggers);
    _world.rayTest(query.m_rayFromWorld, query.m_rayToWorld, query);
    if (hitTriggers) {
        const btTransform from(btQuaternion::getIdentity(), query.m_rayFromWorld);
        const btTransform toPose(btQuaternion::getIdentity(), query.m_rayToWorld);
        // These triggers are not in Bullet's world, so its ray test misses them and they are
        // tested one by one.
        for (ColliderProxy* proxy : _fieldOnly) {
            btCollisionObject& object = *proxy->object;
            btCollisionWorld::rayTestSingle(from, toPose, &object, object.getCollisionShape(), object.getWorldTransform(), query);
        }
        // The query judges the field's spheres by their layers as they are now.
        std::vector<StaticTriggerField::RayHit> fieldHits;
        _triggerField.Raycast(origin, to, LayerMask::ALL, fieldHits);
        for (const auto& hit : fieldHits) query.Add(hit.fraction, *hit.proxy, ToBullet(hit.normal));
    }
    return query.Hits(distance);
}

// Changes both layers' masks, so the matrix stays symmetric. Pairs between the layers that still
// touched end with the next step, which no longer reports them.
void PhysicsScene::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerMask::IsValid(layerA) || !LayerMask::IsValid(layerB)) {
        Log::Errorf("Layer collision {} and {}: layers are 0..{}; ignored", layerA, layerB, LayerMask::LAYER_COUNT - 1);
        return;
    }
    auto set = [ignore](std::uint32_t& mask, int layer) {
        mask = ignore ? (mask & ~LayerMask::Of(layer)) : (mask | LayerMask::Of(layer));
    };
    const auto before = _layerMasks;
    set(_layerMasks[layerA], layerB);
    set(_layerMasks[layerB], layerA);
    // Re-adding everything is costly, so a call that changes nothing stops here.
    if (_layerMasks == before) return;
    // A layer may now meet one already in Bullet, which would let waiting triggers in.
    _fieldOnlyStale = true;
    // Bullet keeps the pairs it has found until their objects are added again: re-add every
    // object so that the new matrix holds at once.
    for (auto& proxy : _bodies) {
        if (proxy->rigidbody != nullptr) ReaddBody(*proxy);
    }
    for (auto& proxy : _colliders) {
        if (proxy->collider == nullptr || !InWorld(*proxy)) continue;
        // Carried over the re-adding, so that a sleeping static collider goes on sleeping.
        const int state = proxy->object->getActivationState();
        _world.removeCollisionObject(proxy->object.get());
        _world.addCollisionObject(proxy->object.get(), GroupOf(proxy->layer), MaskOf(proxy->layer));
        proxy->object->forceActivationState(state);
    }
}

// Invalid layers count as not ignored.
bool PhysicsScene::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!LayerMask::IsValid(layerA) || !LayerMask::IsValid(layerB)) return false;
    return (_layerMasks[layerA] & LayerMask::Of(layerB)) == 0;
}

}  // namespace engine
