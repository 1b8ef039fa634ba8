#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

// A named object of a world: tag, layer, active flag, one Transform and a list of components.
// Created through GameObject::Create (into the active world) and destroyed through Destroy, which
// takes effect at the deferred-destroy point of the frame.
class GameObject final : public Object {
public:
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Creates an object whose transform is of a derived kind (for example a UI rect).
    template <class TTransform>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr) {
        return CreateInternal(name, parent, std::make_unique<TTransform>());
    }

    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Destroys at once; only for world unloads and teardown, never from inside a hook of the
    // object itself.
    static void DestroyImmediate(GameObject* object);

    ~GameObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return _destroyPending; }

    Transform* GetTransform() const { return _transform; }
    World* GetWorld() const { return _world; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // First component of type T or derived from it (interfaces included), in component order.
    // The answer (null too) is kept until a component is added or destroyed: game code asks for
    // the same few kinds every frame, and a cast through a deep hierarchy is not free.
    template <class T>
    T* GetComponent() const {
        const std::type_info* kind = &typeid(T);
        for (const Lookup& lookup : _lookups) {
            if (lookup.kind == kind) return static_cast<T*>(lookup.found);
        }
        T* result = nullptr;
        for (auto& component : _components) {
            if (component->_destroyed) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                result = typed;
                break;
            }
        }
        _lookups.push_back({kind, result});
        return result;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (auto& component : _components) {
            if (component->_destroyed) continue;
            if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
        }
        return result;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    std::vector<GameObject*> ChildObjects() const;
    GameObject* ParentObject() const;

private:
    friend class Engine;
    friend class World;
    friend class Transform;
    friend class Component;

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateInternal(const std::string& name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchyActivity(bool parentActive);
    void RefreshComponents();
    // After a change of the component list or of a component's destroyed flag.
    void ForgetLookups() const { _lookups.clear(); }

    struct Lookup {
        const std::type_info* kind;
        void* found;  // a T* for the T of `kind`, or null
    };

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _underConstruction = false;
    bool _destroyPending = false;
    World* _world = nullptr;
    std::size_t _engineIndex = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<Lookup> _lookups;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (GameObject* child : ChildObjects()) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (!includeInactive && !_activeInHierarchy) return result;
    for (T* own : GetComponents<T>()) result.push_back(own);
    for (GameObject* child : ChildObjects()) {
        for (T* found : child->GetComponentsInChildren<T>(includeInactive)) result.push_back(found);
    }
    return result;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
