#pragma once

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the renderer's materials at its object's transform; from `farFrom` away on,
// a plainer far mesh instead when it has one (where the difference is a pixel or so, and a
// rasteriser on the CPU pays for every vertex of every copy).
class MeshRenderer : public Renderer {
public:
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    const std::shared_ptr<Mesh>& GetDrawMesh() const override { return _mesh; }
    // Null draws the mesh at every distance.
    void SetFarMesh(std::shared_ptr<Mesh> far, float farFrom) {
        _farMesh = std::move(far);
        _farFrom = farFrom;
    }
    const std::shared_ptr<Mesh>& DrawMeshAt(float distance) const override {
        return _farMesh && distance >= _farFrom ? _farMesh : _mesh;
    }

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Mesh> _farMesh;
    float _farFrom = 0.0f;
};

}  // namespace engine
