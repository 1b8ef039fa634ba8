#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace fidgo {

// The root of a skin: the look a character wears. Its broken body's rest pose is recorded when a
// character puts it on, so that a rebirth can put the pieces back.
class Skin : public engine::Component {
public:
    class PositionPart {
    public:
        PositionPart(const glm::vec3& position, const glm::vec3& angel) : _position(position), _angel(angel) {}
        const glm::vec3& Position() const { return _position; }
        const glm::vec3& Angel() const { return _angel; }

    private:
        glm::vec3 _position;
        glm::vec3 _angel;
    };

    engine::Transform* MainTransform() const { return _mainTransform; }
    engine::Transform* SkeletonTransform() const { return _skeletonTransform; }
    const std::vector<engine::Transform*>& MeshTransforms() const { return _meshTransforms; }
    engine::Transform* BrokenTransform() const { return _brokenTransform; }
    const std::shared_ptr<engine::Material>& NewCharacterMaterial() const { return _newCharacterMaterial; }
    void SetNewCharacterMaterial(std::shared_ptr<engine::Material> material) { _newCharacterMaterial = std::move(material); }
    const std::vector<PositionPart>& RecordedPose() const { return _positionPart; }

    // Records the broken pieces' local placement.
    void Init();
    // Colours the copies of the character material; the emission colour is accepted, not used.
    void SetColor(const engine::Color& color, const engine::Color& emissionColor);
    // 0.5 s of real time later, puts the broken pieces back as recorded and stops them.
    void ResetReborn();

    // Template wiring.
    engine::Transform* _mainTransform = nullptr;
    engine::Transform* _skeletonTransform = nullptr;
    std::vector<engine::Transform*> _meshTransforms;
    engine::Transform* _brokenTransform = nullptr;
    std::vector<engine::Renderer*> _skinnedMeshRenderer;
    std::shared_ptr<engine::Material> _characterMaterial;

private:
    std::vector<PositionPart> _positionPart;
    std::shared_ptr<engine::Material> _newCharacterMaterial;
};

}  // namespace fidgo
