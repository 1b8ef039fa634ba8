#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/ClosedFormPairs.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/StaticTriggerField.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The Bullet world behind the PhysicsSystem and the records of every simulated body and collider.
//
// Components register while they are active and enabled. Records live in id order (ids grow with
// registration), and everything that reaches game code (contacts, ray hits) is ordered by those
// ids, so the same inputs give the same results on every run. Bullet's own ordering is kept free
// of addresses as well: a dynamic-tree broadphase whose pairs live in a sorted pair cache, and
// plain compound child lists.
//
// Static sphere triggers (a bubble field's) are not in Bullet at all: they stand in a trigger field
// of their own, which every collider of a body asks where it stands before the step, as Bullet's
// narrow phase would; their pairs join Bullet's under the same rules and in the same order.
// A trigger of a body whose layer meets nothing in Bullet (a relay that hears only of the field's
// bubbles) stays out of Bullet's broadphase as well, until something it meets joins Bullet.
//
// A step: (1) bring Bullet and the trigger field up to date with the transforms (teleports, moved
// static colliders, re-parented colliders, scale changes); (2) apply the gathered forces and
// gravity; (3) find the bodies' overlaps in the trigger field; (4) one Bullet step; (5) write the
// bodies' new poses to their transforms, parents before children; (6) read the touching pairs from
// the contact manifolds and the field and send the events. Contact callbacks therefore never run
// inside Bullet.
class PhysicsScene {
public:
    // Moving boxes are stretched ahead of their motion by this share of their size, so that
    // Bullet re-files them (and collects their pairs again) every few steps, not every step.
    static constexpr float BROADPHASE_PREDICTION = 0.5f;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of the installed PhysicsSystem, or null.
    static PhysicsScene* Current();

    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody);
    void Register(Collider& collider);
    // Exits go to the other sides of the collider's pairs, and to its own object when only the
    // collider itself was disabled.
    void Unregister(Collider& collider);
    // After a change of a registered collider's shape or trigger flag.
    void RebuildCollider(ColliderProxy& proxy, bool meshChanged);
    // After a change of a registered body's mass, drag, constraints or kinematic flag.
    void ApplyBodySettings(BodyProxy& proxy);

    void Step(float dt);
    void SyncTransforms();
    // Pairs with the unloading world's colliders end silently for them, with exits to the
    // survivors; the records go as the objects are destroyed.
    void BeforeWorldUnload();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                 bool hitTriggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::uint32_t layerMask, bool hitTriggers);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    const glm::vec3& GetGravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity) { _gravity = gravity; }

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    std::size_t CandidatePairCount() const;
    const ContactTracker& Contacts() const { return _contacts; }
    // Grows whenever a static solid collider is added, moved or taken out.
    std::uint64_t StaticVersion() const { return _staticVersion; }

    // Whether Bullet should look at a pair of its objects at all: the layer matrix, and the rule
    // that something must belong to a body, that a body never meets itself, and that two solids
    // meet only when one is dynamic.
    static bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b);

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    // Registration helpers.
    BodyProxy* FindBody(const Collider& collider) const;
    void Attach(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void ReattachSubtree(Transform& root);
    // Whether Bullet can take one more object; logs when it cannot.
    bool HasRoom(const std::string& name) const;
    void AddObject(ColliderProxy& proxy);
    void AddBody(BodyProxy& proxy);
    void ReaddBody(BodyProxy& proxy);
    void RemoveBody(BodyProxy& proxy);
    // Whether the collider's object is in the Bullet world (not kept out of it, or absent).
    static bool InWorld(const ColliderProxy& proxy);
    // Bookkeeping of the layers the Bullet world has objects on.
    void CountInWorld(int layer, int delta);
    bool MeetsWorld(int layer) const;
    // Lets the triggers kept out of Bullet in when a layer they meet appeared there.
    void AdmitFieldOnly();
    // Lays the solids out again; with `reshape` their shapes are rebuilt at their world scale.
    void RebuildCompound(BodyProxy& proxy, bool reshape);
    void UpdateMassProperties(BodyProxy& proxy);

    // Step phases.
    void SyncBody(BodyProxy& proxy);
    void SyncCollider(ColliderProxy& proxy);
    // The body's solids and triggers, after the body's own sync.
    void SyncFollowers(BodyProxy& body);
    // A standalone collider's shape rebuilt at its new world scale, in place; false (and nothing
    // changed) when the new scale leaves no shape.
    bool Reshape(ColliderProxy& proxy);
    void PlaceStandalone(ColliderProxy& proxy);
    // Places a collider of a body that sits on a child of the body's transform from the body's
    // matrix, as of the body's sync; its transform's matrix is not made.
    void FollowBody(ColliderProxy& proxy);
    void ApplyForces(float dt);
    // The colliders of bodies against the trigger field, as they stand before the step.
    void FindFieldTouches();
    // A manifold keeps its points while its objects move only a little and the points stay near
    // each other, which for a trigger may well be after the shapes parted (a sphere sliding off
    // a box): a trigger's pairs touch when the step's own test finds them touching, so their
    // manifolds start each step empty.
    void ForgetTriggerPoints();
    // Empties the manifolds of the object's pairs: their points were found for a shape it no
    // longer has, and a manifold drops only points its objects moved away from.
    void ClearManifolds(const btCollisionObject& object);
    void WriteBack();
    // The touching pairs of the contact manifolds, reported to the contact tracker.
    void ReadTouches();
    void Compact();

    int MaskOf(int layer) const { return static_cast<int>(_layerMasks[layer]); }
    static int GroupOf(int layer) { return static_cast<int>(LayerMask::Of(layer)); }

    PairFilter _pairFilter;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    ClosedFormPairs _closedForm;
    // A tree broadphase over a sorted pair cache: the tree's shape depends on memory addresses,
    // but the pairs are sorted by the proxies' ids at every step, so the narrow phase and the
    // solver see them in the same order on every run.
    btSortedOverlappingPairCache _pairCache;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;

    std::array<std::uint32_t, LayerMask::LAYER_COUNT> _layerMasks;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t _nextId = 1;
    std::uint64_t _staticVersion = 1;
    // Sorted by id; unregistering leaves a null until the next compaction.
    std::vector<std::unique_ptr<BodyProxy>> _bodies;
    std::vector<std::unique_ptr<ColliderProxy>> _colliders;
    // The colliders on each transform, which the scene watches: the sync before a step visits
    // the colliders of bodies with their bodies, and of the others those whose transform changed
    // and those registered since the last one, in id order.
    std::unordered_map<const Transform*, std::vector<ColliderProxy*>> _collidersOn;
    std::vector<ColliderProxy*> _registered;
    std::vector<Transform*> _changed;  // scratch
    std::vector<ColliderProxy*> _toSync;  // scratch
    std::vector<ColliderProxy*> _followers;  // scratch
    std::vector<std::tuple<int, std::uint64_t, BodyProxy*>> _writeOrder;  // scratch: depth, id, body
    bool _needsCompaction = false;
    StaticTriggerField _triggerField;
    std::size_t _fieldPairs = 0;  // found in the last step
    std::vector<ColliderProxy*> _found;  // scratch
    // Objects in the Bullet world per layer, and the layers that have any.
    std::array<int, LayerMask::LAYER_COUNT> _worldLayerCounts{};
    std::uint32_t _worldLayers = 0;
    // Triggers of bodies kept out of Bullet (in id order): their objects follow their bodies,
    // only the field and rays look at them.
    std::vector<ColliderProxy*> _fieldOnly;
    bool _fieldOnlyStale = false;
    ContactTracker _contacts;

    static PhysicsScene* s_current;
};

}  // namespace engine
