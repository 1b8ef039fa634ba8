/*
 * Stores each placement relative to its parent and derives world matrices and rotations only when
 * they are read. Placement setters write the local values and call MarkDirty, which takes a new
 * stamp from a global counter. Readers compare Version, the highest stamp from the transform up to
 * its root, with the version their cache was made at, so a move need not touch the descendants'
 * caches. Watched transforms are the exception: a change walks down to them and puts them on a
 * global list, which TakeChanged hands over.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

namespace engine {

// A transform has no hooks of its own: it counts as awake, enabled and started from the outset,
// and the frame does not visit it.
Transform::Transform() {
    _awakened = true;
    _enableDelivered = true;
    _started = true;
}

namespace {
// Starts at 1 like each transform's own stamp, while the caches start at version 0, so the first
// read builds them.
std::uint64_t g_transformVersion = 1;
std::vector<Transform*> g_changed;
}  // namespace

// Removes this transform from the change list by moving the last entry into its slot: destroying A
// in {A, B, C} leaves {C, B}, with C now at index 0. If this is the last entry, it overwrites
// itself and is popped.
Transform::~Transform() {
    if (_changedIndex < 0) return;
    Transform* last = g_changed.back();
    g_changed[static_cast<std::size_t>(_changedIndex)] = last;
    last->_changedIndex = _changedIndex;
    g_changed.pop_back();
}

void Transform::MarkDirty() {
    _stamp = ++g_transformVersion;
    NoteChange();
    // The walk down the subtree is paid for only when something below is watched.
    if (_watchedBelow) NoteChangeBelow();
}

void Transform::NoteChangeBelow() {
    for (Transform* child : _children) {
        child->NoteChange();
        if (child->_watchedBelow) child->NoteChangeBelow();
    }
}

// The maximum suffices because stamps only grow: with a parent at 5 and this at 3 the version is
// 5, and the next change to either raises it above 5.
std::uint64_t Transform::Version() const {
    std::uint64_t version = _stamp;
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) version = std::max(version, t->_stamp);
    return version;
}

void Transform::SetWatched() {
    _watched = true;
    SpreadWatched();
}

// Can stop at the first marked ancestor, because a marked transform's own ancestors are marked
// too. SetParent calls this again to keep that true under a new parent.
void Transform::SpreadWatched() {
    for (Transform* t = _parent; t != nullptr && !t->_watchedBelow; t = t->_parent) t->_watchedBelow = true;
}

void Transform::NoteChange() {
    // An index of 0 or more means already listed, so several changes between two takes give one
    // entry.
    if (!_watched || _changedIndex >= 0) return;
    _changedIndex = static_cast<int>(g_changed.size());
    g_changed.push_back(this);
}

// The swap also hands the caller's old buffer to the next list, which reuses its capacity.
// Transforms taken here are no longer tracked: one destroyed later stays in the caller's vector as
// a dangling pointer, so use the result before destroying any.
void Transform::TakeChanged(std::vector<Transform*>& changed) {
    changed.clear();
    changed.swap(g_changed);
    for (Transform* transform : changed) transform->_changedIndex = -1;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::GetLocalEulerAngles() const { return QuatToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

// The reference points into the cache, and a later read after a change overwrites it; copy the
// matrix to keep the old placement.
const glm::mat4& Transform::LocalToWorld() const {
    const std::uint64_t version = Version();
    if (version != _cachedVersion) Refresh(version);
    return _localToWorld;
}

void Transform::Refresh(std::uint64_t version) const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 rotation = glm::mat3_cast(_localRotation);
    glm::mat4 local;
    local[0] = glm::vec4(rotation[0] * _localScale.x, 0.0f);
    local[1] = glm::vec4(rotation[1] * _localScale.y, 0.0f);
    local[2] = glm::vec4(rotation[2] * _localScale.z, 0.0f);
    local[3] = glm::vec4(_localPosition, 1.0f);
    // Asking the parent through LocalToWorld refreshes stale ancestors first, up to the root.
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _cachedVersion = version;
}

const glm::mat4& Transform::WorldToLocal() const {
    const std::uint64_t version = Version();
    if (version != _inverseVersion) {
        _worldToLocal = glm::inverse(LocalToWorld());
        _inverseVersion = version;
    }
    return _worldToLocal;
}

// A root's world placement is its local one: no matrix is made for it.
glm::vec3 Transform::GetPosition() const { return _parent ? glm::vec3(LocalToWorld()[3]) : _localPosition; }

void Transform::SetPosition(const glm::vec3& position) {
    if (_parent) {
        // Converts into the parent's space: under an unrotated, unscaled parent at x = 10, world x
        // = 12 becomes local x = 2.
        _localPosition = glm::vec3(_parent->WorldToLocal() * glm::vec4(position, 1.0f));
    } else {
        _localPosition = position;
    }
    MarkDirty();
}

// The rotation is kept apart from the matrix: turning code reads it right after a move, and
// needs no matrix for it.
glm::quat Transform::GetRotation() const {
    if (!_parent) return _localRotation;
    const std::uint64_t version = Version();
    if (version != _rotationVersion) {
        _rotation = _parent->GetRotation() * _localRotation;
        _rotationVersion = version;
    }
    return _rotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // Solves parent * local = rotation for the local part; normalizing keeps rounding errors from
    // building up over repeated turns.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->GetRotation()) * rotation : rotation);
    MarkDirty();
}

glm::vec3 Transform::GetEulerAngles() const { return QuatToEuler(GetRotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies scales axis by axis and ignores rotations, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
glm::vec3 Transform::GetLossyScale() const {
    return _parent ? _parent->GetLossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    // As SetPosition then SetRotation (each reads only the parent), with one pass down the subtree.
    if (_parent) {
        _localPosition = glm::vec3(_parent->WorldToLocal() * glm::vec4(position, 1.0f));
        _localRotation = glm::normalize(glm::inverse(_parent->GetRotation()) * rotation);
    } else {
        _localPosition = position;
        _localRotation = glm::normalize(rotation);
    }
    MarkDirty();
}

glm::vec3 Transform::Forward() const { return GetRotation() * kForward; }
glm::vec3 Transform::Right() const { return GetRotation() * kRight; }
glm::vec3 Transform::Up() const { return GetRotation() * kUp; }

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

// Uses the rotation alone, so position and scale do not affect a direction and its length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return GetRotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(GetRotation()) * direction;
}

// The new turn multiplies from the left, which makes its axes the world's; from the right they
// would be the transform's own.
void Transform::Rotate(const glm::vec3& eulerDegrees) { SetRotation(EulerToQuat(eulerDegrees) * GetRotation()); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - GetPosition();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

// Transforms without a parent are siblings in their world's root list, so a root needs a world
// before this is called.
std::vector<Transform*>& Transform::SiblingList() const {
    if (_parent) return _parent->_children;
    return GetGameObject()->GetWorld()->_roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A cycle would make the loops that climb the parents endless. The check disappears in builds
    // that define NDEBUG.
    assert(parent != this && (parent == nullptr || !parent->IsChildOf(this)));
    if (parent == _parent) {
        // Re-parenting to the same parent still moves the child to the end, as a new child.
        auto& siblings = SiblingList();
        std::erase(siblings, this);
        siblings.push_back(this);
        return;
    }
    // Read before _parent changes, since these getters work through the current parent.
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();

    // Must also come before _parent changes, because SiblingList picks the list from it.
    std::erase(SiblingList(), this);
    GameObject* object = GetGameObject();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        // A child lives in its parent's world.
        if (parent->GetGameObject()->GetWorld() != object->GetWorld()) {
            // The whole subtree moves to the new world, not just this transform.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->GetGameObject()->_world = parent->GetGameObject()->GetWorld();
                for (Transform* c : t->_children) stack.push_back(c);
            }
        }
    } else {
        object->GetWorld()->_roots.push_back(this);
    }

    if (worldPositionStays) {
        if (parent) {
            const glm::quat parentRotation = parent->GetRotation();
            _localRotation = glm::normalize(glm::inverse(parentRotation) * worldRotation);
            // Divides per axis: world scale 6 under a parent scale of 2 gives 3. An axis the
            // parent scales to 0 gets 0 instead of a division by zero.
            const glm::vec3 parentScale = parent->GetLossyScale();
            _localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
            _localPosition = glm::vec3(parent->WorldToLocal() * glm::vec4(worldPosition, 1.0f));
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // The new ancestors may not yet know of watched transforms here, and without the mark their
    // changes would not reach them.
    if (_watched || _watchedBelow) SpreadWatched();
    MarkDirty();
    // A root has no parent to switch it off, so it counts as being under an active one.
    object->RefreshHierarchyActivity(parent == nullptr || parent->GetGameObject()->IsActiveInHierarchy());
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

// The index counts positions after removal: moving A to 1 in {A, B, C} gives {B, A, C}.
// Out-of-range values are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// The size is one past the last slot once this is removed, and the clamp brings it back: 3 becomes
// 2 in a list of three.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, which SetParent's check relies on; a null ancestor
// gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

// Searches direct children only and returns the first match in sibling order, or null.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : _children) {
        if (child->GetGameObject()->GetName() == childName) return child;
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

}  // namespace engine
