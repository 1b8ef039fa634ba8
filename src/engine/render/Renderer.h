#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Something drawn with materials. The shared materials are the originals, often used by many
// renderers; the renderer's own materials are copies made on first access through GetMaterials
// (named "<name> (Instance)"), so that changing them changes this renderer only. Material i
// draws sub-mesh i of the mesh (the last sub-mesh again when there are more materials).
//
// Drawn only while its object is active and the renderer is enabled.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _sharedMaterials; }
    std::shared_ptr<Material> SharedMaterial() const;
    // Replaces the originals and drops the renderer's copies.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // The renderer's own copies, made from the shared materials the first time they are asked for.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // The first own copy, or null without materials.
    std::shared_ptr<Material> GetMaterial();
    // Makes these the renderer's own materials as they are (no copies are made); they also
    // become its shared materials.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    bool HasOwnMaterials() const { return _ownMaterials; }
    // What is drawn: the own copies once they exist, else the shared materials.
    const std::vector<std::shared_ptr<Material>>& DrawnMaterials() const { return _materials; }

    // A soft round shadow on the ground below the renderer.
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool castShadows) { _castShadows = castShadows; }

    bool IsVisible() const { return IsActiveAndEnabled(); }

    // The mesh to draw; null draws nothing.
    virtual const std::shared_ptr<Mesh>& GetDrawMesh() const = 0;
    // The box around the renderer's mesh in world space; a zero box at the object without a mesh.
    Bounds WorldBounds() const;

    // Every visible renderer, in the order they became visible.
    static const std::vector<Renderer*>& Visible();

protected:
    Renderer() = default;
    void OnEnable() final;
    void OnDisable() final;

private:
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownMaterials = false;
    bool _castShadows = false;
};

}  // namespace engine
