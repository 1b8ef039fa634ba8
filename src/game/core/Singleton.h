#pragma once

#include <string>
#include <typeinfo>

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "game/core/TemplateAttribute.h"

namespace fidgo {

// The one-instance base of the game's managers: `class GameManager : public Singleton<GameManager>`.
// Instance() finds or creates the instance on first access (the lookup below); IsAwake() asks
// without creating one. A held instance whose object was destroyed with its world counts as
// absent.
template <class T>
class Singleton : public engine::Component {
public:
    // The lookup:
    //  1. the held instance, when alive;
    //  2. else an active component of type T in the loaded worlds: it is held; if more than one
    //     is active, the error "Too many (N) prefab singletons of type: T" is logged, and this
    //     access returns the held one, as every later access does (callers rely on getting one);
    //  3. else an object named with T's full name, or that name followed by "(Clone)";
    //  4. else, when T carries a TemplateAttribute, a copy of that template;
    //  5. else a new empty object named with T's full name;
    //  and the T component of that object, added when missing, is held.
    static T* Instance() {
        if (T* held = Held().Get()) return held;
        if (T* found = engine::FindObjectOfType<T>()) {
            Held().Reset(found);
            const std::size_t count = engine::FindObjectsOfType<T>().size();
            if (count > 1) engine::Log::Errorf("Too many ({}) prefab singletons of type: {}", count, ShortName());
            return found;
        }
        const std::string& fullName = engine::TypeNameOf<T>();
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject* object = engine.FindObjectByName(fullName);
        if (object == nullptr) object = engine.FindObjectByName(fullName + "(Clone)");
        if constexpr (HasTemplateAttribute<T>) {
            if (object == nullptr) {
                const TemplateAttribute attribute = T::Template();
                const std::string name = attribute.Name.empty() ? fullName : attribute.Name;
                if (engine::Templates::Exists(name)) object = engine::Templates::Instantiate(name);
            }
        }
        if (object == nullptr) object = engine::GameObject::Create(fullName);
        T* component = object->GetComponent<T>();
        if (component == nullptr) component = object->AddComponent<T>();
        Held().Reset(component);
        return component;
    }

    static void SetInstance(T* instance) { Held().Reset(instance); }
    static bool IsAwake() { return Held().Get() != nullptr; }
    // The instance when one exists (held, or active in the loaded worlds); never creates one.
    static T* Existing() {
        if (T* held = Held().Get()) return held;
        return engine::FindObjectOfType<T>() != nullptr ? Instance() : nullptr;
    }

    // Takes Instance (creating it if needed), activates its object and, given a parent, puts it
    // under that parent keeping its world placement.
    static T* Activate(engine::Transform* parent = nullptr) {
        T* instance = Instance();
        if (instance == nullptr) return nullptr;
        instance->GetGameObject()->SetActive(true);
        if (parent != nullptr) instance->GetTransform()->SetParent(parent, true);
        return instance;
    }

    // Puts the object under the root object of that name (created when missing), keeping its
    // local placement. No name: nothing happens.
    void SetParent(const std::string& name) {
        if (name.empty()) return;
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject* root = engine.ActiveWorld().FindRoot(name);
        if (root == nullptr) root = engine.PersistentWorld().FindRoot(name);
        if (root == nullptr) root = engine::GameObject::Create(name);
        GetTransform()->SetParent(root->GetTransform(), false);
    }

    void CloseWindowAndDestroy() { engine::GameObject::Destroy(GetGameObject()); }

    static engine::Event<bool, const std::type_info&>& onActivated() {
        static engine::Event<bool, const std::type_info&> event;
        return event;
    }
    static engine::Event<bool>& OnActivated() {
        static engine::Event<bool> event;
        return event;
    }

protected:
    void OnEnable() override {
        onActivated().Invoke(true, typeid(T));
        OnActivated().Invoke(true);
    }
    void OnDisable() override {
        onActivated().Invoke(false, typeid(T));
        OnActivated().Invoke(false);
    }
    void OnApplicationQuit() override { Held().Reset(); }

private:
    static engine::Ref<T>& Held() {
        static engine::Ref<T> held;
        return held;
    }
    // The type's own name, without its namespace.
    static std::string ShortName() {
        const std::string& full = engine::TypeNameOf<T>();
        const auto dot = full.rfind('.');
        return dot == std::string::npos ? full : full.substr(dot + 1);
    }
};

}  // namespace fidgo
