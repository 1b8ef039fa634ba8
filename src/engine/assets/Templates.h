#pragma once

#include <functional>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class Transform;

// Templates are object hierarchies built by code under a registered name. Instantiating one runs
// its builder inside an engine construction scope, so the components' Awake and OnEnable come
// after every field is set, and names the copy's root "<name>(Clone)".
class Templates {
public:
    // The builder creates the hierarchy (under `parent` when given) and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    static void Clear();

    // Null (with an error) when no template has this name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent = nullptr);

private:
    static std::map<std::string, Builder>& Registry();
};

// A typed reference to a template whose root carries component T.
template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    bool IsSet() const { return !_name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

private:
    std::string _name;
};

}  // namespace engine
