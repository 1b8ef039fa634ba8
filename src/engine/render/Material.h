#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// How a material is drawn: lit by the scene's light, flat colour, or lit and alpha-blended over
// what is behind it.
enum class ShaderType { Lit, Unlit, Transparent };

// A named look: a shader kind and colour properties. Every material has the main colour "_Color"
// (white) and the emission colour "_EmissionColor" (black: no glow); other colour properties can
// be added by setting them. Materials are shared by renderers through std::shared_ptr; a renderer
// that changes its look does so on its own copy (Renderer::GetMaterials).
class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    // The suffix of a renderer's own copy.
    static constexpr const char* INSTANCE_SUFFIX = " (Instance)";

    explicit Material(std::string name = "Material", ShaderType shader = ShaderType::Lit);

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ShaderType GetShader() const { return _shader; }
    void SetShader(ShaderType shader) { _shader = shader; }

    bool HasProperty(const std::string& property) const;
    // Sets the property, adding it when the material does not have it yet.
    void SetColor(const std::string& property, const Color& color);
    // The property's colour; a property the material lacks reads as transparent black.
    Color GetColor(const std::string& property) const;

    // The main colour and the emission colour, without the name lookup.
    const Color& GetMainColor() const { return _colors[0].second; }
    void SetMainColor(const Color& color) { _colors[0].second = color; }
    const Color& GetEmissionColor() const { return _colors[1].second; }

    // A copy with the same shader and properties, named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;

private:
    std::string _name;
    ShaderType _shader;
    // Few properties: a list beats a map. The main and the emission colour come first.
    std::vector<std::pair<std::string, Color>> _colors;
};

}  // namespace engine
