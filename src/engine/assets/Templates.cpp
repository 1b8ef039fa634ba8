/*
 * Keeps a process-wide map from names to builder functions and builds object hierarchies from it
 * on request. Both Instantiate overloads look the name up, then run the builder, rename the root
 * and, in the second, place it, all between BeginConstruction and EndConstruction.
 */
#include "engine/assets/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// The map is created on the first call, so code that registers during static initialisation finds
// it ready whatever the order.
std::map<std::string, Templates::Builder>& Templates::Registry() {
    static std::map<std::string, Builder> registry;
    return registry;
}

// A name registered twice keeps the later builder.
void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Exists(const std::string& name) { return Registry().count(name) > 0; }

void Templates::Clear() { Registry().clear(); }

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto found = Registry().find(name);
    if (found == Registry().end()) {
        Log::Errorf("Template '{}' does not exist", name);
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginConstruction();
    GameObject* root = found->second(parent);
    if (root) root->SetName(root->GetName() + "(Clone)");
    engine.EndConstruction();
    return root;
}

GameObject* Templates::Instantiate(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
    auto found = Registry().find(name);
    if (found == Registry().end()) {
        Log::Errorf("Template '{}' does not exist", name);
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginConstruction();
    GameObject* root = found->second(parent);
    // A builder may return null; the scope must still be closed below. Name, position and rotation
    // are set before that, so Awake already sees them.
    if (root) {
        root->SetName(root->GetName() + "(Clone)");
        root->GetTransform()->SetPosition(position);
        root->GetTransform()->SetRotation(rotation);
    }
    engine.EndConstruction();
    return root;
}

}  // namespace engine
