/*
 * Stores a material's colours as a short list searched by exact name. The constructor puts the
 * main and emission colours at places 0 and 1, and SetColor overwrites in place or appends, so the
 * header's accessors can index them directly.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name, ShaderType shader)
    : _name(std::move(name)), _shader(shader), _colors{{COLOR, Color::White()}, {EMISSION_COLOR, Color::Black()}} {}

bool Material::HasProperty(const std::string& property) const {
    return std::any_of(_colors.begin(), _colors.end(), [&](const auto& entry) { return entry.first == property; });
}

void Material::SetColor(const std::string& property, const Color& color) {
    for (auto& entry : _colors) {
        if (entry.first == property) {
            entry.second = color;
            return;
        }
    }
    _colors.emplace_back(property, color);
}

Color Material::GetColor(const std::string& property) const {
    for (const auto& entry : _colors) {
        if (entry.first == property) return entry.second;
    }
    return Color::Clear();
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // Instantiating a copy adds the suffix again: "Rock (Instance) (Instance)".
    copy->_name = _name + INSTANCE_SUFFIX;
    return copy;
}

}  // namespace engine
