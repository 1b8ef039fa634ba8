#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// The scene's sun: a directional light shining along its object's +z, and the ambient colour
// that lights every surface from all sides. The first enabled light lights the world.
class Light : public Component {
public:
    enum class LightType { Directional };

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};

    ~Light() override;

    // The direction the light travels, in world space.
    glm::vec3 Direction() const;

    // The first enabled light; null without one.
    static Light* Main();

protected:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
