#pragma once

#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with the renderer's materials at its object's transform.
class MeshRenderer : public Renderer {
public:
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    const std::shared_ptr<Mesh>& GetDrawMesh() const override { return _mesh; }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
