/*
 * Turns location files into templates and builds platforms from them. RegisterAll reads and checks
 * each file and registers a function that calls Build with the data it keeps. Build makes one
 * object per part with its mesh, collider, navigation source and bubbles, and records these in the
 * Location component. The bubble positions collected on the way then serve as candidates for the
 * spawn points, which are filtered for distance from the edge and spread out, unless the data
 * names its own.
 */
#include "game/content/LocationTemplates.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <cmath>
#include <memory>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/FileError.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/BubbleFactory.h"
#include "game/content/GameMaterials.h"
#include "game/content/Layers.h"
#include "game/content/LocationData.h"
#include "game/match/Location.h"

namespace fidgo {
namespace {

constexpr float SPAWN_HEIGHT = 0.1f;

// Turns first, then moves by the part's centre. The result is in the location root's frame, which
// is where the spawn points are placed.
glm::vec3 PartToWorld(const LocationData::Part& part, const glm::vec2& local) {
    return part.center + engine::AngleAxis(part.rotation, engine::kUp) * glm::vec3(local.x, 0, local.y);
}

// Spread-out spawn points: from the candidate nearest the middle, each next one the candidate
// farthest from those chosen (ties to the first in grid order).
std::vector<glm::vec3> SpreadPoints(const std::vector<glm::vec3>& candidates, int count) {
    std::vector<glm::vec3> chosen;
    if (candidates.empty()) return chosen;
    glm::vec3 middle(0);
    for (const auto& c : candidates) middle += c;
    middle /= static_cast<float>(candidates.size());
    std::size_t first = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (glm::distance(candidates[i], middle) < glm::distance(candidates[first], middle)) first = i;
    }
    // Distance from each candidate to the closest chosen point. Keeping it between rounds means
    // each round compares only with the newest choice.
    std::vector<float> nearest(candidates.size(), std::numeric_limits<float>::infinity());
    std::size_t next = first;
    // Stops early when there are fewer candidates than asked for. Candidates at x = 0, 1, 2, 3, 4
    // are chosen in the order 2, 0, 4, 1, 3: the middle one, the two ends, then the gaps.
    for (int k = 0; k < count && k < static_cast<int>(candidates.size()); ++k) {
        chosen.push_back(candidates[next]);
        std::size_t best = 0;
        float bestDistance = -1;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            nearest[i] = std::min(nearest[i], glm::distance(candidates[i], candidates[next]));
            // Strictly greater, so the first of equals wins and the same data gives the same
            // points. Chosen candidates have distance 0 and lose to any that stands apart from
            // them.
            if (nearest[i] > bestDistance) {
                bestDistance = nearest[i];
                best = i;
            }
        }
        next = best;
    }
    return chosen;
}

// The candidates a safe distance from every edge. A platform too narrow for two of them keeps
// its characters as far in as it can (and says so).
std::vector<glm::vec3> SafeSpawnCandidates(const LocationData& data, const std::vector<glm::vec3>& candidates) {
    constexpr std::size_t FEWEST = 2;
    constexpr float STEP = 0.25f;
    // Tries 2, 1.75 and so on down to 0.25. These steps are exact in binary, so the loop ends
    // cleanly at 0.
    for (float distance = LocationData::SAFE_SPAWN_DISTANCE; distance > 0.0f; distance -= STEP) {
        std::vector<glm::vec3> safe;
        for (const glm::vec3& candidate : candidates) {
            // Tests the platform as a whole, so a point beside the seam of two adjoining parts is
            // not taken to be near an edge.
            if (data.CoversAround({candidate.x, candidate.z}, distance)) safe.push_back(candidate);
        }
        if (safe.size() < FEWEST) continue;
        if (distance < LocationData::SAFE_SPAWN_DISTANCE) {
            engine::Log::Warningf("Location '{}': its spawn points lie only {} from the edge", data.name, distance);
        }
        return safe;
    }
    // Not even the smallest distance left two points, so every candidate is allowed.
    return candidates;
}

// Collisions: a box or a cylinder for boxes and discs; a ring of overlapping boxes for rings.
// Convex shapes keep the characters' contacts cheap. Navigation reads the true top face.
constexpr int RING_SEGMENTS = 32;

// The object's origin is at the middle of the top face, so bodies are centred at -t / 2 and hang
// below it.
void AddPartBody(engine::GameObject& object, const LocationData::Part& part) {
    object.SetLayer(Layers::GROUND);
    const PartShape& shape = part.shape;
    auto* source = object.AddComponent<engine::NavMeshSource>();
    source->SetArea(part.area);
    const float t = shape.thickness;
    switch (shape.kind) {
        case PartShape::Kind::Box: {
            auto* box = object.AddComponent<engine::BoxCollider>();
            box->SetSize({shape.size.x, t, shape.size.y});
            box->SetCenter({0, -t / 2, 0});
            source->SetBox({0, -t / 2, 0}, {shape.size.x, t, shape.size.y});
            // The box has already been given to navigation; leaving here skips the top face mesh
            // that discs and rings need.
            return;
        }
        case PartShape::Kind::Disc: {
            auto* cylinder = object.AddComponent<engine::CylinderCollider>();
            cylinder->SetRadius(shape.radius);
            cylinder->SetHeight(t);
            cylinder->SetCenter({0, -t / 2, 0});
            break;
        }
        case PartShape::Kind::Ring: {
            // Outer radius 10 and inner 6 give middle 8 and width 4, so a box reaches from 6 to 10
            // along its own z axis.
            const float middle = (shape.radius + shape.innerRadius) / 2;
            const float width = shape.radius - shape.innerRadius;
            // Each segment covers its arc at the outer edge, with a little overlap.
            const float length = 2 * shape.radius * std::tan(std::numbers::pi_v<float> / RING_SEGMENTS) * 1.05f;
            for (int i = 0; i < RING_SEGMENTS; ++i) {
                const float degrees = 360.0f * static_cast<float>(i) / RING_SEGMENTS;
                engine::GameObject* segment = engine::GameObject::Create("Segment_" + std::to_string(i), object.GetTransform());
                segment->SetLayer(Layers::GROUND);
                segment->GetTransform()->SetLocalEulerAngles({0, degrees, 0});
                auto* box = segment->AddComponent<engine::BoxCollider>();
                box->SetSize({length, t, width});
                // The offset is in the segment's frame, so the segment's turn of i * 11.25 degrees
                // carries its box round the ring.
                box->SetCenter({0, -t / 2, middle});
            }
            break;
        }
    }
    std::vector<glm::vec3> top;
    std::vector<std::uint32_t> topIndices;
    shape.TopTriangles(top, topIndices);
    source->SetMesh(std::move(top), std::move(topIndices));
}

}  // namespace

engine::GameObject* LocationTemplates::Build(const LocationData& data, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(data.name, parent);
    auto* location = root->AddComponent<Location>();
    auto* surface = root->AddComponent<engine::NavMeshSurface>();
    engine::NavMeshSurface::AgentSettings agent;
    agent.radius = NAV_AGENT_RADIUS;
    agent.height = NAV_AGENT_HEIGHT;
    surface->SetAgentSettings(agent);
    location->_currentPlatformSurface = surface;

    std::vector<glm::vec3> spawnCandidates;
    // Runs on across the parts, so no two bubbles of a location share a number.
    int bubbleNumber = 0;
    for (std::size_t i = 0; i < data.parts.size(); ++i) {
        const LocationData::Part& part = data.parts[i];
        engine::GameObject* object = engine::GameObject::Create("Part_" + std::to_string(i + 1), root->GetTransform());
        // Placed before the bubbles are added, and with the same centre and rotation PartToWorld
        // uses, so the spawn candidates match where the bubbles stand.
        object->GetTransform()->SetLocalPosition(part.center);
        object->GetTransform()->SetLocalEulerAngles({0, part.rotation, 0});
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(std::make_shared<engine::Mesh>(part.shape.VisualMesh()));
        renderer->SetSharedMaterial(GameMaterials::Platform());
        AddPartBody(*object, part);

        LocationPart record;
        record._meshRenderer.push_back(renderer);
        record._mainMaterial = GameMaterials::Platform();
        for (const glm::vec2& point : LocationData::BubbleGrid(part)) {
            record._fidgosList.push_back(BubbleFactory::Create(object->GetTransform(), {point.x, 0, point.y}, ++bubbleNumber));
            spawnCandidates.push_back(PartToWorld(part, point));
        }
        // A part without bubbles offers its centre, so even a platform with no bubbles at all has
        // candidates.
        if (record._fidgosList.empty()) spawnCandidates.push_back(part.center);
        location->_locationParts.push_back(std::move(record));
    }

    std::vector<glm::vec3> spawnPoints;
    for (const glm::vec2& point : data.spawnPoints) spawnPoints.emplace_back(point.x, 0, point.y);
    // Points named in the data are used as they are: neither the edge distance nor spawnCount
    // applies to them.
    if (spawnPoints.empty()) spawnPoints = SpreadPoints(SafeSpawnCandidates(data, spawnCandidates), data.spawnCount);
    engine::GameObject* spawns = engine::GameObject::Create("SpawnPoints", root->GetTransform());
    for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
        engine::GameObject* point = engine::GameObject::Create("Spawn_" + std::to_string(i + 1), spawns->GetTransform());
        // Slightly above the surface. Chosen points keep the height of their part, while points
        // from the data start from height 0.
        point->GetTransform()->SetLocalPosition(spawnPoints[i] + glm::vec3(0, SPAWN_HEIGHT, 0));
        location->_spawnPointsTransform.push_back(point->GetTransform());
    }
    return root;
}

int LocationTemplates::RegisterAll() {
    const std::filesystem::path directory = engine::Assets::DataDirectory() / DIRECTORY;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With an error code the constructor does not throw; a directory that cannot be opened gives
    // an empty loop, and the check below reports it.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        engine::Log::Errorf("{}: cannot list the locations: {}", directory.string(),
                            engine::FileError::Describe(directory, ec.value(), engine::FileError::ExpectedType::Directory));
        return 0;
    }
    // Directory order is unspecified, so sorting keeps the order of registration and messages
    // stable.
    std::sort(files.begin(), files.end());
    int registered = 0;
    for (const auto& file : files) {
        // The file name without its extension becomes both the template's name and the name of the
        // root object.
        const std::string name = file.stem().string();
        auto json = engine::Assets::LoadJson((std::filesystem::path(DIRECTORY) / file.filename()).string());
        if (!json) continue;
        auto data = std::make_shared<LocationData>();
        data->name = name;
        engine::ConfigReader reader(*json, file.string());
        // The result is not needed here, since Report below decides whether the location is
        // registered. One bad file is skipped and the others still load.
        LocationData::Read(reader, *data);
        if (!reader.Report()) continue;
        // The capture shares ownership of the data, so it outlives this function and serves every
        // later build.
        engine::Templates::Register(name, [data](engine::Transform* parent) { return Build(*data, parent); });
        ++registered;
    }
    return registered;
}

}  // namespace fidgo
