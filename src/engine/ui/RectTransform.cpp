#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 RectTransform::RectSize(const glm::vec2& parentSize) const {
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

glm::vec2 RectTransform::Size() const {
    const auto* parent = dynamic_cast<const RectTransform*>(GetParent());
    if (parent == nullptr) return sizeDelta;
    return RectSize(parent->Size());
}

RectTransform* RectTransform::CreateNode(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    return static_cast<RectTransform*>(object->GetTransform());
}

}  // namespace engine
