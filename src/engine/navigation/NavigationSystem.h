#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

class NavCrowd;
class NavMeshAgent;
class NavMeshData;
class NavMeshSurface;

// Navigation for the worlds: holds the mesh in use (that of the NavMeshSurface built or enabled
// last) and one crowd of the enabled agents on it. Each fixed step, in this order: positions that
// physics or code gave the agents' objects go back into the crowd (a small push slides the agent
// over the mesh, a jump of more than a couple of radii places it anew), the crowd steers, avoids
// and moves the agents, arrivals are checked and the objects follow their agents. Agents are
// visited in the order they were enabled, so the same inputs give the same walk.
//
// One system exists at a time. The application creates it beside the engine and adds it to the
// engine's systems; destroying it leaves every agent off the mesh.
class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The system, or null when none exists.
    static NavigationSystem* Current() { return s_current; }

    void FixedStep(float dt) override;

    // The mesh in use; null when no active surface has one.
    const NavMeshData* GetNavMesh() const;
    // Enabled agents, on the mesh or not.
    std::size_t AgentCount() const { return _agents.size(); }

    // Called as an agent moves its object, with the agent's velocity: the application hands the
    // motion to the object's body, so that physics does not keep a velocity of its own (gravity
    // would otherwise build up under a body that is put back on the mesh every step). True when
    // the body carries the object along that velocity through the physics step that follows:
    // the object is then left where the step began, and the body takes it to where the agent
    // went (or as near as contacts let it), instead of going that way a second time.
    using ObjectMovedHook = std::function<bool(NavMeshAgent&, const glm::vec3& velocity)>;
    void SetObjectMovedHook(ObjectMovedHook hook) { _objectMoved = std::move(hook); }

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;

    // A surface with a fresh or re-enabled mesh puts it in use; a withdrawn one hands back to the
    // surface offered before it.
    void OfferSurface(NavMeshSurface& surface);
    void WithdrawSurface(NavMeshSurface& surface);
    void UseMesh(const std::shared_ptr<const NavMeshData>& mesh);
    // A new crowd on `mesh` with every enabled agent but `skip` placed where its object stands.
    void RebuildCrowd(const std::shared_ptr<const NavMeshData>& mesh, int capacity, const NavMeshAgent* skip = nullptr);
    // Grows a full crowd (rebuilding it without `agent`, which is about to be added).
    void MakeRoomFor(const NavMeshAgent& agent);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // Puts the agent into the crowd where its object stands; false when the mesh is too far.
    bool PlaceAgent(NavMeshAgent& agent);
    bool PlaceAgentAt(NavMeshAgent& agent, const glm::vec3& position);
    void LeaveMesh(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    bool Replan(NavMeshAgent& agent);
    void ResetPath(NavMeshAgent& agent);
    // The length of the rest of the agent's path, measured now if the plan left it unmeasured.
    float RemainingDistance(const NavMeshAgent& agent) const;
    void ApplyStopped(NavMeshAgent& agent);
    void ApplyAreaMask(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    glm::vec3 Velocity(const NavMeshAgent& agent) const;
    glm::vec3 DesiredVelocity(const NavMeshAgent& agent) const;

    void ReadBack(NavMeshAgent& agent, float dt);
    void CheckArrival(NavMeshAgent& agent);
    // `baseOffset`: the agent's in world units (its object's feet below the object).
    void MoveObject(NavMeshAgent& agent, float dt, float baseOffset);

    std::vector<NavMeshSurface*> _surfaces;  // active surfaces with a mesh; the one in use last
    std::vector<NavMeshAgent*> _agents;  // enabled agents, in the order they were enabled
    std::unique_ptr<NavCrowd> _crowd;  // exists exactly while a mesh is in use
    ObjectMovedHook _objectMoved;

    static NavigationSystem* s_current;
};

}  // namespace engine
