/*
 * Steers the player from bubble to bubble by writing the horizontal and vertical input axes.
 * PollInput checks that a match is being played, lets Think choose a bubble and a path corner when
 * the last choice is stale, then has Steer turn the goal into a stick deflection. Think and Steer
 * share the target and the waypoint, and a waypoint takes precedence when there is one. Think
 * relies on PollInput having found a player first.
 */
#include "app/DemoPilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputAxes.h"
#include "game/bots/BubbleGrid.h"
#include "game/characters/CharactersController.h"
#include "game/core/GameManager.h"
#include "game/match/FidgoGame.h"
#include "game/match/FidgoObject.h"
#include "game/match/Location.h"
#include "game/match/SpawnController.h"

namespace fidgo_app {
namespace {

// Corners nearer than this on the ground plane are passed over, which skips the path's own start
// point.
constexpr float ARRIVED = 0.3f;
constexpr float MESH_SEARCH = 1.5f;
// A bubble behind the player costs a little more than one ahead: people keep going.
constexpr float TURN_PENALTY = 1.5f;

// Walks from the game to the player and gives null as soon as a link is missing, so a world
// without a match needs no case of its own.
engine::Transform* PlayerTransform() {
    if (!fidgo::FidgoGame::IsAwake()) return nullptr;
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    fidgo::CharactersController* roster = game ? game->CharactersController() : nullptr;
    fidgo::IDamageReceiver* player = roster ? roster->Player() : nullptr;
    return player ? player->Transform() : nullptr;
}

void SetAxes(const void* source, float h, float v) {
    engine::InputAxes::SetAxis(engine::InputAxes::HORIZONTAL, source, h);
    engine::InputAxes::SetAxis(engine::InputAxes::VERTICAL, source, v);
}

}  // namespace

DemoPilot::~DemoPilot() { engine::InputAxes::RemoveSource(this); }

void DemoPilot::PollInput() {
    engine::Transform* player = PlayerTransform();
    const bool playing = fidgo::GameManager::IsAwake() &&
                         fidgo::GameManager::Instance()->CurrentStateGame() == fidgo::StateGameEnum::Game;
    if (player == nullptr || !playing) {
        _target.Reset();
        _hasWaypoint = false;
        SetAxes(this, 0, 0);
        return;
    }
    const glm::vec3 position = player->GetPosition();
    // A target that is gone or can no longer pop is replaced at once; otherwise the choice stands
    // for THINK_SECONDS, which spares a search and a path per frame.
    if (engine::Time::RealtimeAsDouble() >= _nextThink || !_target || !_target->CanPop()) {
        _nextThink = engine::Time::RealtimeAsDouble() + THINK_SECONDS;
        Think(position);
    }
    Steer(position);
}

void DemoPilot::Think(const glm::vec3& position) {
    _target.Reset();
    _hasWaypoint = false;
    fidgo::FidgoGame* game = fidgo::FidgoGame::Instance();
    fidgo::Location* location = game->SpawnController()->CurrentLocation();
    if (location == nullptr) return;
    engine::Transform* player = PlayerTransform();
    const glm::vec3 forward = player ? player->Forward() : glm::vec3(0, 0, 1);

    const fidgo::BubbleGrid* grid = GridOf(*location);
    const long cheapest = grid->Cheapest(position, [&](std::size_t index) {
        const fidgo::FidgoObject* fidgo = grid->Bubble(index);
        if (fidgo == nullptr || !fidgo->CanPop() || fidgo->OwnerObject() == 0) return std::numeric_limits<float>::infinity();
        const glm::vec3 to = grid->Position(index) - position;
        const float distance = std::hypot(to.x, to.z);
        const float ahead = distance > 1e-3f ? (to.x * forward.x + to.z * forward.z) / distance : 1.0f;
        // Adds 0 for a bubble straight ahead, 0.75 for one at the side and 1.5 for one behind: 3
        // units behind costs 4.5, so a bubble 4 units ahead wins.
        return distance + TURN_PENALTY * (1.0f - ahead) * 0.5f;
    });
    fidgo::FidgoObject* best = cheapest >= 0 ? grid->Bubble(static_cast<std::size_t>(cheapest)) : nullptr;
    if (best == nullptr) return;
    _target = best;

    // Walk along the platform: toward the first corner of the path on the navigation mesh.
    engine::NavMeshHit from, to;
    if (!engine::NavMesh::SamplePosition(position, from, MESH_SEARCH, engine::NavMesh::ALL_AREAS) ||
        !engine::NavMesh::SamplePosition(best->GetTransform()->GetPosition(), to, MESH_SEARCH, engine::NavMesh::ALL_AREAS)) {
        return;
    }
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::ALL_AREAS, path)) return;
    for (const glm::vec3& corner : path.GetCorners()) {
        if (std::hypot(corner.x - position.x, corner.z - position.z) > ARRIVED) {
            _waypoint = corner;
            _hasWaypoint = true;
            return;
        }
    }
}

const fidgo::BubbleGrid* DemoPilot::GridOf(fidgo::Location& location) {
    // Fetched once per location; the raw pointer returned is kept alive by _grid until a different
    // location comes in.
    if (!_grid || _gridLocation.Get() != &location) {
        _grid = fidgo::BubbleGrid::Shared(location.FidgosList());
        _gridLocation = &location;
    }
    return _grid.get();
}

void DemoPilot::Steer(const glm::vec3& position) {
    glm::vec3 goal;
    if (_hasWaypoint) {
        goal = _waypoint;
    } else if (fidgo::FidgoObject* target = _target.Get()) {
        goal = target->GetTransform()->GetPosition();
    } else {
        SetAxes(this, 0, 0);
        return;
    }
    glm::vec3 want(goal.x - position.x, 0, goal.z - position.z);
    // Too close for a steady direction. Dropping the waypoint lets the next frame head for the
    // bubble itself.
    if (glm::length(want) < 0.05f) {
        _hasWaypoint = false;
        SetAxes(this, 0, 0);
        return;
    }
    want = glm::normalize(want);
    // The stick is read in the camera's frame: find the deflection whose flattened image is `want`.
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        SetAxes(this, want.x, want.z);
        return;
    }
    const engine::Transform* view = camera->GetTransform();
    glm::vec3 right = view->Right(), ahead = view->Forward();
    right.y = 0;
    ahead.y = 0;
    // A camera looking straight down has no forward on the ground, and normalizing it would divide
    // by almost zero.
    if (glm::length(right) < 1e-4f || glm::length(ahead) < 1e-4f) {
        SetAxes(this, want.x, want.z);
        return;
    }
    const float aheadLength = glm::length(ahead);
    right = glm::normalize(right);
    ahead /= aheadLength;
    float h = glm::dot(want, right);
    // A tilted camera shortens forward on the ground, so v is divided by that length to make up
    // for it. With want at 0.6 right and 0.8 ahead and a length of 0.5, v is 1.6; scaling by the
    // larger value gives 0.375 and 1, which moves 0.375 right and 0.5 ahead, the wanted direction.
    float v = glm::dot(want, ahead) / aheadLength;
    const float length = std::max(std::abs(h), std::abs(v));
    SetAxes(this, h / length, v / length);
}

}  // namespace fidgo_app
