#include "game/content/Scenery.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/MeshParts.h"

namespace fidgo {
namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshBuilder;

constexpr Color SKY_TOP{0.30f, 0.60f, 0.97f, 1.0f};
constexpr Color SKY_HORIZON{0.84f, 0.93f, 1.0f, 1.0f};
constexpr Color SKY_BELOW{0.62f, 0.80f, 0.98f, 1.0f};
// Far things fade toward this, the colour of the air below the horizon.
constexpr Color HAZE = SKY_BELOW;

constexpr Color ROCK{0.82f, 0.62f, 0.46f, 1.0f};
constexpr Color ROCK_DARK{0.7f, 0.52f, 0.42f, 1.0f};
constexpr Color GRASS{0.36f, 0.74f, 0.22f, 1.0f};
constexpr Color TRUNK{0.55f, 0.38f, 0.26f, 1.0f};
constexpr Color LEAVES{0.16f, 0.55f, 0.24f, 1.0f};
constexpr Color CLOUD_TOP{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color CLOUD_SHADE{0.88f, 0.92f, 1.0f, 1.0f};

constexpr float GOLDEN_ANGLE = 2.39996323f;

Color Mix(const Color& a, const Color& b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), 1.0f};
}

// Aerial perspective: the farther, the more of the haze.
Color Faded(const Color& color, const glm::vec3& at) {
    const float distance = glm::length(at);
    return Mix(color, HAZE, engine::Clamp01((distance - 50.0f) / 120.0f) * 0.45f);
}

// A value in [0, 1) that differs from one index to the next, the same every run.
float Spread(int index, float seed) {
    const float x = static_cast<float>(index) * 0.618034f + seed;
    return x - std::floor(x);
}

struct Island {
    glm::vec3 position;
    float size;
    float turn;
    int trees;
};

// Well below and around the platform (the largest reaches 18 from the middle), most of them
// ahead, where the camera looks.
constexpr std::array<Island, 9> ISLANDS{{
    {{-52.0f, -16.0f, 62.0f}, 6.0f, 10.0f, 2},
    {{44.0f, -24.0f, 78.0f}, 7.5f, 70.0f, 3},
    {{-10.0f, -34.0f, 112.0f}, 9.0f, 140.0f, 3},
    {{76.0f, -14.0f, 34.0f}, 5.0f, 200.0f, 1},
    {{-84.0f, -26.0f, 18.0f}, 7.0f, 250.0f, 2},
    {{24.0f, -12.0f, 128.0f}, 7.0f, 300.0f, 2},
    {{-86.0f, -10.0f, 98.0f}, 8.0f, 35.0f, 3},
    {{96.0f, -30.0f, 90.0f}, 9.0f, 160.0f, 2},
    {{62.0f, -36.0f, -20.0f}, 6.0f, 95.0f, 1},
}};

void AddIsland(const Island& island, std::vector<Mesh>& parts) {
    const float s = island.size;
    auto add = [&](const Mesh& shape, const glm::vec3& offset, const glm::vec3& euler, const glm::vec3& scale,
                   const Color& color) {
        const glm::vec3 at = island.position + engine::AngleAxis(island.turn, engine::kUp) * offset;
        parts.push_back(MeshBuilder::Colored(MeshParts::Placed(shape, at, euler + glm::vec3(0, island.turn, 0), scale),
                                             Faded(color, at)));
    };
    // A rock hanging point down under a grassy mound, a second smaller rock for an uneven
    // underside, and a few trees.
    add(MeshBuilder::Cone(1.0f, 1.0f, 7), {0, 0, 0}, {180, 0, 0}, {s, 1.5f * s, s}, ROCK);
    add(MeshBuilder::Cone(1.0f, 1.0f, 6), {0.4f * s, -0.1f * s, 0.25f * s}, {180, 0, 0}, {0.55f * s, 1.0f * s, 0.55f * s},
        ROCK_DARK);
    add(MeshBuilder::Dome(1.0f, 9, 2), {0, -0.02f * s, 0}, {0, 0, 0}, {1.04f * s, 0.28f * s, 1.04f * s}, GRASS);
    for (int t = 0; t < island.trees; ++t) {
        const float a = 2.3f * static_cast<float>(t) + 0.6f;
        const glm::vec3 foot(0.5f * s * std::sin(a), 0.18f * s, 0.5f * s * std::cos(a));
        const float h = s * (0.5f + 0.25f * Spread(t, island.turn));
        add(MeshBuilder::Cylinder(1.0f, 1.0f, 5), foot + glm::vec3(0, 0.15f * h, 0), {0, 0, 0},
            {0.07f * s, 0.3f * h, 0.07f * s}, TRUNK);
        add(MeshBuilder::Cone(1.0f, 1.0f, 6), foot + glm::vec3(0, 0.25f * h, 0), {0, 0, 0}, {0.28f * s, h, 0.28f * s},
            LEAVES);
    }
}

// A puff: three flattened balls side by side, each a slightly different white.
void AddCloud(const glm::vec3& at, float width, int index, std::vector<Mesh>& parts) {
    static const Mesh ball = MeshBuilder::Sphere(0.5f, 7, 2);
    constexpr int BALLS = 3;
    for (int b = 0; b < BALLS; ++b) {
        const float along = (static_cast<float>(b) - 0.5f * static_cast<float>(BALLS - 1)) * 0.32f * width;
        const float size = width * (0.55f + 0.25f * Spread(index * 5 + b, 0.2f));
        const glm::vec3 offset(along, 0.06f * width * Spread(b, 0.5f), 0.12f * width * (Spread(b + index, 0.8f) - 0.5f));
        const Color color = Mix(CLOUD_TOP, CLOUD_SHADE, 0.5f * Spread(index + b, 0.4f));
        parts.push_back(MeshBuilder::Colored(
            MeshParts::Placed(ball, at + offset, {0, 0, 0}, {size, 0.42f * size, 0.75f * size}), Faded(color, at)));
    }
}

void AddCloudSea(std::vector<Mesh>& parts) {
    // Spread evenly over a wide disc ahead of the platform, on a gently uneven layer.
    constexpr int COUNT = 24;
    constexpr float RADIUS = 115.0f;
    const glm::vec3 centre(0.0f, Scenery::CLOUD_SEA_HEIGHT, 45.0f);
    for (int i = 0; i < COUNT; ++i) {
        const float r = RADIUS * std::sqrt((static_cast<float>(i) + 0.5f) / COUNT);
        const float a = GOLDEN_ANGLE * static_cast<float>(i);
        const glm::vec3 at = centre + glm::vec3(r * std::sin(a), 4.0f * (Spread(i, 0.1f) - 0.5f), r * std::cos(a));
        AddCloud(at, 9.0f + 6.0f * Spread(i, 0.6f), i, parts);
    }
}

void AddHorizonClouds(std::vector<Mesh>& parts) {
    constexpr int COUNT = 8;
    for (int i = 0; i < COUNT; ++i) {
        const float degrees = -80.0f + 160.0f * (static_cast<float>(i) + 0.3f * Spread(i, 0.9f)) / (COUNT - 1);
        const float distance = 105.0f + 20.0f * Spread(i, 0.35f);
        const glm::vec3 at = engine::AngleAxis(degrees, engine::kUp) * glm::vec3(0, 0, distance) +
                             glm::vec3(0, -6.0f + 8.0f * Spread(i, 0.7f), 0);
        AddCloud(at, 16.0f + 8.0f * Spread(i, 0.15f), 100 + i, parts);
    }
}

std::shared_ptr<Mesh> Merged(const char* name, const std::vector<Mesh>& parts) {
    std::vector<const Mesh*> pointers;
    pointers.reserve(parts.size());
    for (const Mesh& part : parts) pointers.push_back(&part);
    return MeshParts::Shared(MeshBuilder::Merge(pointers), name);
}

struct Look {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};

std::shared_ptr<engine::Material> Glowing(const char* name, const Color& emission) {
    auto material = std::make_shared<engine::Material>(name, engine::ShaderType::Lit);
    material->SetColor(engine::Material::EMISSION_COLOR, emission);
    return material;
}

// Made once: every level's arena shows the same scenery.
const std::vector<Look>& Looks() {
    static const std::vector<Look> looks = [] {
        std::vector<Mesh> islands;
        for (const Island& island : ISLANDS) AddIsland(island, islands);
        std::vector<Mesh> clouds;
        AddCloudSea(clouds);
        AddHorizonClouds(clouds);
        // A touch of glow keeps the islands' undersides, which the sun never reaches, from going
        // grey; the clouds glow more: soft, bright shapes rather than lit stone.
        return std::vector<Look>{
            {Merged("Islands", islands), Glowing("Scenery", {0.12f, 0.12f, 0.14f, 1.0f})},
            {Merged("Clouds", clouds), Glowing("Cloud", {0.3f, 0.32f, 0.36f, 1.0f})},
        };
    }();
    return looks;
}

}  // namespace

void Scenery::PaintSky(engine::Camera& camera) {
    camera.clear = engine::Camera::ClearType::Sky;
    camera.skyTopColor = SKY_TOP;
    camera.skyHorizonColor = SKY_HORIZON;
    camera.skyBottomColor = SKY_BELOW;
    camera.backgroundColor = SKY_HORIZON;
}

void Scenery::Build() {
    for (const Look& look : Looks()) {
        auto* renderer = engine::GameObject::Create(look.mesh->GetName())->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(look.mesh);
        renderer->SetSharedMaterial(look.material);
    }
}

}  // namespace fidgo
