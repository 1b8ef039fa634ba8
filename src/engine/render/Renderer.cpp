/*
 * Keeps enabled renderers in a shared list and manages the two material lists of each. _materials
 * is the list that is drawn: it mirrors the shared one until GetMaterials fills it with copies or
 * SetMaterials puts the same objects into both. WorldBounds turns the mesh's box into a
 * world-space box.
 */
#include "engine/render/Renderer.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Transform.h"
#include "engine/core/EnabledList.h"

namespace engine {

// Covers a renderer destroyed while still listed, whose pointer would otherwise dangle there.
Renderer::~Renderer() { EnabledList<Renderer>::Remove(this); }

void Renderer::OnEnable() { EnabledList<Renderer>::Add(this); }

void Renderer::OnDisable() { EnabledList<Renderer>::Remove(this); }

const std::vector<Renderer*>& Renderer::Visible() { return EnabledList<Renderer>::Items(); }

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return _sharedMaterials.empty() ? nullptr : _sharedMaterials.front();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _sharedMaterials = std::move(materials);
    _materials = _sharedMaterials;
    _ownMaterials = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterials(material ? std::vector{std::move(material)} : std::vector<std::shared_ptr<Material>>{});
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    if (!_ownMaterials) {
        _materials.clear();
        // A null entry stays null, so that material i still belongs to sub-mesh i.
        for (const auto& shared : _sharedMaterials) _materials.push_back(shared ? shared->Instantiate() : nullptr);
        _ownMaterials = true;
    }
    return _materials;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    const auto& materials = GetMaterials();
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _sharedMaterials = materials;
    _materials = std::move(materials);
    _ownMaterials = true;
}

Bounds Renderer::WorldBounds() const {
    const glm::mat4& model = GetTransform()->LocalToWorld();
    const auto& mesh = GetDrawMesh();
    if (!mesh) return {glm::vec3(model[3]), glm::vec3(0.0f)};
    // The box around the eight corners of the mesh's box.
    const Bounds& local = mesh->GetBounds();
    const glm::vec3 low = local.Min(), high = local.Max();
    glm::vec3 worldLow(0.0f), worldHigh(0.0f);
    // Bits 0, 1 and 2 of the corner pick high or low x, y and z: corner 5 is high x, low y, high
    // z. Corner 0 sets both ends, as starting from zero would stretch the box to the origin.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const glm::vec3 world(model * glm::vec4(p, 1.0f));
        worldLow = corner == 0 ? world : glm::min(worldLow, world);
        worldHigh = corner == 0 ? world : glm::max(worldHigh, world);
    }
    return Bounds::FromMinMax(worldLow, worldHigh);
}

}  // namespace engine
