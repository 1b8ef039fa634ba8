#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace fidgo {

class FidgoObject;

// One part of a platform: its meshes, its bubbles and the material that takes its colour.
class LocationPart {
public:
    // Sets "_Color" on every copy of the main material on the part's renderers.
    void SetColor(const engine::Color& color);
    const std::vector<FidgoObject*>& FidgosList() const { return _fidgosList; }

    std::vector<engine::Renderer*> _meshRenderer;
    std::vector<FidgoObject*> _fidgosList;
    std::shared_ptr<engine::Material> _mainMaterial;
};

// The name of a material copy with the engine's copy suffix and everything after it removed.
std::string MaterialBaseName(const std::string& name);

}  // namespace fidgo
