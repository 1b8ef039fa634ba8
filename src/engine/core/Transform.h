#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Placement of a game object: local position, rotation and scale under an optional parent, and
// the ordered list of children (the sibling order). Every game object has exactly one.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Local placement.
    const glm::vec3& GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& GetLocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World placement.
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 GetLossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    const glm::mat4& LocalToWorld() const;
    // Its inverse, kept until the placement changes.
    const glm::mat4& WorldToLocal() const;
    // Changes whenever the world placement may have changed (own or a parent's change, a new
    // parent): caches compare it instead of the placement. The latest change stamp along the
    // chain of parents, so that a change marks nothing below it.
    std::uint64_t Version() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    // Turns about the world axes by Euler degrees (applied after the current rotation).
    void Rotate(const glm::vec3& eulerDegrees);
    // Turns so that +z points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Hierarchy.
    Transform* GetParent() const { return _parent; }
    // Moves under `parent` (or to the root of the parent's world when null), as the last child.
    // With worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Find(const std::string& childName) const;
    Transform* Root();

    // Change listing for one watcher (the physics scene), so that it visits only what changed: a
    // watched transform joins the list at its first change after the list was last taken (its
    // own or a parent's placement, a new parent, its object's layer).
    void SetWatched();
    // Moves the list into `changed` (cleared first) and starts a new one.
    static void TakeChanged(std::vector<Transform*>& changed);

private:
    friend class GameObject;
    friend class World;
    friend class Engine;

    // A change of the local placement or the parent: a new stamp, and the watched transforms
    // at and below this one listed.
    void MarkDirty();
    void NoteChange();
    void NoteChangeBelow();
    // Tells the parents that a watched transform is at or below this one.
    void SpreadWatched();
    // The world matrix from the local placement and the parent's, as of `version`.
    void Refresh(std::uint64_t version) const;
    std::vector<Transform*>& SiblingList() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _localToWorld{1.0f};
    // The Version the cached matrix was made at (0: never).
    mutable std::uint64_t _cachedVersion = 0;
    // The world rotation as the product of the local ones (not read back from the matrix), and
    // the Version it was made at.
    mutable glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t _rotationVersion = 0;
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable std::uint64_t _inverseVersion = 0;  // the Version _worldToLocal was made at
    // The stamp of the last change of the local placement or the parent.
    std::uint64_t _stamp = 1;
    bool _watched = false;
    // Some transform below is watched (never cleared: at worst a change looks below in vain).
    bool _watchedBelow = false;
    int _changedIndex = -1;  // in the change list, -1 when not in it
};

}  // namespace engine
