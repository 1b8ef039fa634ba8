#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace engine {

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
    const auto& mesh = GetDrawMesh();
    if (!mesh) return {};
    return mesh->GetBounds().Transformed(GetTransform()->LocalToWorld());
}

}  // namespace engine
