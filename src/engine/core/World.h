#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded world: its name and its root objects in sibling order. Objects marked to survive
// loads live in the engine's persistent world.
class World {
public:
    explicit World(std::string name) : _name(std::move(name)) {}

    const std::string& GetName() const { return _name; }
    const std::vector<Transform*>& Roots() const { return _roots; }
    // First root object with this name (active or not).
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class Transform;
    friend class GameObject;
    friend class Engine;

    std::string _name;
    std::vector<Transform*> _roots;
};

}  // namespace engine
