/*
 * Creates game objects, carries their active state down the hierarchy and hands their destruction
 * to the engine. A new object goes into the engine's list, which owns it, and takes its place in a
 * world before its components are refreshed. A change of the active flag travels down the
 * transform tree: an object is active when its own flag and its parent's result both are, and its
 * components are refreshed when that outcome changes.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : _name(std::move(name)) {
    // The raw pointer is taken before the move below; the transform ends up as the first entry of
    // _components, which owns it.
    _transform = transform.get();
    transform->_gameObject = this;
    transform->_transform = _transform;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateInternal(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(const std::string& name, Transform* parent, std::unique_ptr<Transform> transform) {
    Engine& engine = Engine::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, std::move(transform)));
    GameObject* object = owned.get();
    // A child joins its parent's world, even when another world is active.
    object->_world = parent ? parent->GetGameObject()->GetWorld() : &engine.ActiveWorld();
    object->_underConstruction = engine.IsConstructing();
    engine.RegisterObject(object);
    engine._objects.push_back(std::move(owned));
    object->_world->_roots.push_back(object->_transform);
    // Set before the components are refreshed, so that an object created under an inactive parent
    // doesn't start out active.
    object->_activeInHierarchy = parent == nullptr || parent->GetGameObject()->IsActiveInHierarchy();
    if (parent) object->_transform->SetParent(parent, false);
    // During construction RefreshComponents returns at once; the object is noted in the engine's
    // list instead.
    if (object->_underConstruction) engine._constructed.push_back(object);
    object->RefreshComponents();
    return object;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_transform = _transform;
    _components.push_back(std::move(component));
    // A null kept by an earlier GetComponent would otherwise hide the new component.
    ForgetLookups();
    Engine::Current().RegisterComponent(raw);
    raw->RefreshActivity();
}

bool GameObject::MayHandleContact(unsigned hook) const {
    if (!_contactHooksKnown) {
        _contactHooks = 0;
        for (const auto& component : _components) _contactHooks |= component->_hooks;
        _contactHooksKnown = true;
    }
    return (_contactHooks & hook) != 0;
}

void GameObject::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    if (_transform != nullptr) _transform->NoteChange();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform->GetParent();
    RefreshHierarchyActivity(parent == nullptr || parent->GetGameObject()->IsActiveInHierarchy());
}

// Example: a parent is switched on above a child whose own flag is off. The child gets true &&
// false = false, which it already had, so its components and everything below it stay as they are.
void GameObject::RefreshHierarchyActivity(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    const bool changed = active != _activeInHierarchy;
    _activeInHierarchy = active;
    if (changed) {
        if (!active) {
            // Deactivation ends the routines of every component of the object.
            for (auto& component : _components) Engine::Current().Routines().StopAll(*component);
        }
        RefreshComponents();
    }
    // Children copy, as hooks may re-parent.
    const std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children) {
        GameObject* object = child->GetGameObject();
        // Below an unchanged object, only children whose stored state disagrees with the expected
        // one are visited.
        if (changed || object->_activeInHierarchy != (active && object->_activeSelf)) {
            object->RefreshHierarchyActivity(active);
        }
    }
}

void GameObject::RefreshComponents() {
    if (_underConstruction) return;
    // Index loop: hooks may add components.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (!component->_destroyed) component->RefreshActivity();
    }
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> children;
    children.reserve(_transform->ChildCount());
    for (Transform* child : _transform->Children()) children.push_back(child->GetGameObject());
    return children;
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->GetParent();
    return parent ? parent->GetGameObject() : nullptr;
}

void GameObject::Destroy(GameObject* object) {
    if (object == nullptr || object->_destroyPending) return;
    Engine::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component == nullptr || component->_destroyPending) return;
    // An object can't exist without its transform, so destroying the transform destroys the whole
    // object.
    if (component == component->GetGameObject()->GetTransform()) {
        Destroy(component->GetGameObject());
        return;
    }
    Engine::Current().QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object == nullptr) return;
    Engine::Current().DestroyNow(object);
}

}  // namespace engine
