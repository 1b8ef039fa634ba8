#include "game/content/OwnerMark.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/GameMaterials.h"

namespace fidgo {
namespace {

constexpr engine::Color WHITE_INK{0.97f, 0.97f, 0.95f, 1.0f};
constexpr engine::Color DARK_INK{0.1f, 0.1f, 0.14f, 1.0f};
// Owner colours brighter than this (relative luminance) take the dark ink.
constexpr float LIGHT_COLOUR = 0.42f;

// Flat shapes on the ground plane (x, z), gathered into one mesh facing up.
class Shapes {
public:
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        // Front faces wind clockwise seen from above.
        if ((b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y) < 0.0f) std::swap(b, c);
        for (const glm::vec2& p : {a, b, c}) {
            _indices.push_back(static_cast<std::uint32_t>(_positions.size()));
            _positions.emplace_back(p.x, 0.0f, p.y);
        }
    }
    void Polygon(glm::vec2 centre, float radius, int corners, float turnDegrees = 90.0f) {
        for (int i = 0; i < corners; ++i) Triangle(centre, Corner(centre, radius, corners, i, turnDegrees), Corner(centre, radius, corners, i + 1, turnDegrees));
    }
    void Ring(float inner, float outer, int segments) {
        for (int i = 0; i < segments; ++i) {
            const glm::vec2 a = Corner({}, inner, segments, i, 0), b = Corner({}, inner, segments, i + 1, 0);
            const glm::vec2 c = Corner({}, outer, segments, i, 0), d = Corner({}, outer, segments, i + 1, 0);
            Triangle(a, c, d);
            Triangle(a, d, b);
        }
    }
    // A bar of `length` by `width` through the centre, turned `degrees` from the x axis.
    void Bar(float length, float width, float degrees) {
        const float r = glm::radians(degrees);
        const glm::vec2 along = glm::vec2(std::cos(r), std::sin(r)) * (length * 0.5f);
        const glm::vec2 across = glm::vec2(-std::sin(r), std::cos(r)) * (width * 0.5f);
        Triangle(-along - across, along - across, along + across);
        Triangle(-along - across, along + across, -along + across);
    }
    void Star(float outer, float inner, int points) {
        for (int i = 0; i < points * 2; ++i) {
            const glm::vec2 a = Corner({}, i % 2 == 0 ? outer : inner, points * 2, i, 90);
            const glm::vec2 b = Corner({}, i % 2 == 0 ? inner : outer, points * 2, i + 1, 90);
            Triangle({}, a, b);
        }
    }

    std::shared_ptr<engine::Mesh> Build(const char* name) const {
        auto mesh = std::make_shared<engine::Mesh>(name);
        std::vector<glm::vec3> positions;
        for (const glm::vec3& p : _positions) positions.push_back(p + glm::vec3(0, OwnerMark::TOP, 0));
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::vector<glm::vec3>(_positions.size(), glm::vec3(0, 1, 0)));
        mesh->SetIndices(_indices);
        return mesh;
    }

private:
    static glm::vec2 Corner(glm::vec2 centre, float radius, int corners, int i, float turnDegrees) {
        const float angle = glm::radians(turnDegrees) + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        return centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }

    std::vector<glm::vec3> _positions;
    std::vector<std::uint32_t> _indices;
};

std::array<std::shared_ptr<engine::Mesh>, OwnerMark::SYMBOL_COUNT> MakeSymbols() {
    std::array<Shapes, OwnerMark::SYMBOL_COUNT> s;
    s[0].Polygon({}, 0.11f, 8);                      // dot
    s[1].Ring(0.065f, 0.13f, 10);                    // ring
    s[2].Bar(0.3f, 0.085f, 0);                       // bar
    s[3].Bar(0.28f, 0.075f, 0);                      // plus
    s[3].Bar(0.28f, 0.075f, 90);
    s[4].Polygon({}, 0.15f, 3);                      // triangle
    s[5].Polygon({}, 0.14f, 4, 0);                   // diamond
    s[6].Bar(0.3f, 0.07f, 45);                       // cross
    s[6].Bar(0.3f, 0.07f, -45);
    s[7].Polygon({-0.08f, 0}, 0.065f, 6);            // two dots
    s[7].Polygon({0.08f, 0}, 0.065f, 6);
    s[8].Star(0.16f, 0.07f, 5);                      // the player's star
    std::array<std::shared_ptr<engine::Mesh>, OwnerMark::SYMBOL_COUNT> meshes;
    for (int i = 0; i < OwnerMark::SYMBOL_COUNT; ++i) meshes[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)].Build("OwnerSymbol");
    return meshes;
}

float Luminance(const engine::Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

const std::shared_ptr<engine::Mesh>& OwnerMark::Symbol(int pattern) {
    static const auto symbols = MakeSymbols();
    const int wrapped = ((pattern % SYMBOL_COUNT) + SYMBOL_COUNT) % SYMBOL_COUNT;
    return symbols[static_cast<std::size_t>(wrapped)];
}

engine::Color OwnerMark::InkFor(const engine::Color& ownerColor) {
    return Luminance(ownerColor) > LIGHT_COLOUR ? DARK_INK : WHITE_INK;
}

OwnerMark* OwnerMark::Create(engine::Transform& dome) {
    engine::GameObject* object = engine::GameObject::Create("OwnerMark", &dome);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(GameMaterials::Mark());
    auto* mark = object->AddComponent<OwnerMark>();
    mark->_renderer = renderer;
    object->SetActive(false);
    return mark;
}

void OwnerMark::Show(int pattern, const engine::Color& ownerColor) {
    if (_renderer == nullptr) return;
    _pattern = pattern;
    _renderer->SetMesh(Symbol(pattern));
    _renderer->GetMaterial()->SetMainColor(InkFor(ownerColor));
    GetGameObject()->SetActive(true);
}

void OwnerMark::Hide() {
    _pattern = -1;
    GetGameObject()->SetActive(false);
}

bool OwnerMark::IsShown() const { return GetGameObject()->IsActiveSelf(); }

}  // namespace fidgo
