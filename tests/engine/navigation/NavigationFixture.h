#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A headless engine with a NavigationSystem installed, and builders for platforms of boxes and
// for agents.
class NavigationFixture : public EngineFixture {
protected:
    struct Part {
        glm::vec3 center;
        glm::vec3 size;
        int area = 0;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        _navigation = std::make_unique<engine::NavigationSystem>();
        Engine().AddSystem(_navigation.get());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        _navigation.reset();
    }

    engine::NavigationSystem& Navigation() { return *_navigation; }
    void DropNavigation() { _navigation.reset(); }

    // A surface whose parts are boxes on child objects; built at once.
    engine::NavMeshSurface* Platform(std::initializer_list<Part> parts, const std::string& name = "Platform") {
        engine::GameObject* root = engine::GameObject::Create(name);
        auto* surface = root->AddComponent<engine::NavMeshSurface>();
        for (const Part& part : parts) AddPart(*surface, part);
        surface->BuildNavMesh();
        return surface;
    }
    engine::NavMeshSource* AddPart(engine::NavMeshSurface& surface, const Part& part) {
        engine::GameObject* child = engine::GameObject::Create("Part", surface.GetTransform());
        auto* source = child->AddComponent<engine::NavMeshSource>();
        source->SetBox(part.center, part.size);
        source->SetArea(part.area);
        return source;
    }
    // A floor of the given half size with its top at y = 0.
    static Part Floor(float halfX, float halfZ, float x = 0.0f, float z = 0.0f, int area = 0) {
        return {{x, -0.5f, z}, {halfX * 2.0f, 1.0f, halfZ * 2.0f}, area};
    }

    engine::NavMeshAgent* Agent(const glm::vec3& position, const std::string& name = "Agent") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        return object->AddComponent<engine::NavMeshAgent>();
    }
    static glm::vec3 Position(const engine::NavMeshAgent* agent) { return agent->GetTransform()->GetPosition(); }
    // Distance in the ground plane.
    static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    // Frames until `done` holds, at most `seconds` of game time; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }

private:
    std::unique_ptr<engine::NavigationSystem> _navigation;
};

}  // namespace testing_support
