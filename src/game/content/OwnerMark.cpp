/*
 * Builds the nine owner symbols as flat meshes and shows one of them on a bubble's dome. The
 * meshes are built once, at the first request, and shared by the marks; the ink is picked per mark
 * from the luminance of the owner's colour. Create sets up an inactive mark, Show fills in mesh
 * and ink and activates it, and Hide only deactivates it, so a later Show of the same look has
 * nothing to rebuild.
 */
#include "game/content/OwnerMark.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/FlatShapes.h"
#include "game/content/GameMaterials.h"

namespace fidgo {
namespace {

constexpr engine::Color WHITE_INK{0.97f, 0.97f, 0.95f, 1.0f};
constexpr engine::Color DARK_INK{0.1f, 0.1f, 0.14f, 1.0f};
// Owner colours brighter than this (relative luminance) take the dark ink.
constexpr float LIGHT_COLOUR = 0.42f;

// Index in this array is the pattern number, so the order of the shapes is what ties a bot to its
// symbol. A symbol may be made of several shapes, as the two crossed bars of the plus.
std::array<std::shared_ptr<engine::Mesh>, OwnerMark::SYMBOL_COUNT> MakeSymbols() {
    std::array<FlatShapes, OwnerMark::SYMBOL_COUNT> s;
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
    for (int i = 0; i < OwnerMark::SYMBOL_COUNT; ++i) meshes[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)].Build("OwnerSymbol", OwnerMark::TOP);
    return meshes;
}

// Undoes the sRGB curve before weighting the channels: pure green gives 0.7152 and takes the dark
// ink, pure red gives 0.2126 and takes the white.
float Luminance(const engine::Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

const std::shared_ptr<engine::Mesh>& OwnerMark::Symbol(int pattern) {
    static const auto symbols = MakeSymbols();
    // The second modulo brings negative numbers into range as well: -1 gives -1 + 9 = 8, the star,
    // and 9 gives 0.
    const int wrapped = ((pattern % SYMBOL_COUNT) + SYMBOL_COUNT) % SYMBOL_COUNT;
    return symbols[static_cast<std::size_t>(wrapped)];
}

engine::Color OwnerMark::InkFor(const engine::Color& ownerColor) {
    return Luminance(ownerColor) > LIGHT_COLOUR ? DARK_INK : WHITE_INK;
}

OwnerMark* OwnerMark::Create(engine::Transform& dome) {
    // Hidden before its parts are added: the renderer is enabled (and listed for drawing) only
    // when the mark is first shown.
    engine::GameObject* object = engine::GameObject::Create("OwnerMark", &dome);
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(GameMaterials::Mark());
    auto* mark = object->AddComponent<OwnerMark>();
    mark->_renderer = renderer;
    return mark;
}

void OwnerMark::Show(int pattern, const engine::Color& ownerColor) {
    if (_renderer == nullptr) return;
    const engine::Color ink = InkFor(ownerColor);
    // The ink is compared rather than the owner's colour, so two owners with the same pattern and
    // ink need no change.
    if (!_drawn || pattern != _drawnPattern || ink != _drawnInk) {
        _renderer->SetMesh(Symbol(pattern));
        _renderer->GetMaterial()->SetMainColor(ink);
        _drawn = true;
        _drawnPattern = pattern;
        _drawnInk = ink;
    }
    _pattern = pattern;
    GetGameObject()->SetActive(true);
}

void OwnerMark::Hide() {
    // Resets only the reported pattern; the _drawn fields keep describing what the renderer still
    // holds.
    _pattern = -1;
    GetGameObject()->SetActive(false);
}

bool OwnerMark::IsShown() const { return GetGameObject()->IsActiveSelf(); }

}  // namespace fidgo
