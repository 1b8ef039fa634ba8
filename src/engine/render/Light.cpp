/*
 * Keeps enabled lights in a shared list whose front is the main light; the destructor also leaves
 * the list, so no dangling pointer stays behind.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/core/EnabledList.h"

namespace engine {

Light::~Light() { EnabledList<Light>::Remove(this); }

void Light::OnEnable() { EnabledList<Light>::Add(this); }

void Light::OnDisable() { EnabledList<Light>::Remove(this); }

glm::vec3 Light::Direction() const { return GetTransform()->Forward(); }

Light* Light::Main() {
    const auto& lights = EnabledList<Light>::Items();
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace engine
