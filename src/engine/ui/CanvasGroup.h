#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades all UI under its node together and decides whether they take touches.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
