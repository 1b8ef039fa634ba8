#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace fidgo {

// A UI element that slides between a shown and a hidden anchored position, in real time, and
// optionally fades with its alpha group. A new slide replaces one still running.
class AppearObject : public engine::Component {
public:
    float _moveDuration = 0.5f;
    glm::vec2 _showLocalPosition{0.0f};
    glm::vec2 _hideLocalPosition{0.0f};
    // Fades the element and decides whether it takes touches; taken from the element when unset.
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    // Told true when a slide-in ends and false when a slide-out ends.
    std::function<void(bool)> _onComplete;

    float Alpha() const;
    void Init(float duration, std::function<void(bool)> OnComplete);
    void Init(std::function<void(bool)> OnComplete);

    void Appear() { Appear(false, true); }
    // Slides in; with changeAlpha also fades in and takes touches again once faded; with
    // setSiblingIndex it is drawn over its siblings.
    void Appear(bool changeAlpha, bool setSiblingIndex);
    // Stops taking touches and slides out; with changeAlpha also fades out.
    void Hide(bool changeAlpha);
    // Jumps to the hidden state at once, without telling _onComplete.
    void HideForce(bool changeAlpha);

protected:
    void Awake() override;

private:
    void TakeParts();
    void StopTweens();
    void Slide(const glm::vec2& to, float duration, bool shown);

    engine::Ref<engine::RectTransform> _rectTransform;
    std::weak_ptr<engine::Tween> _moveTween;
    std::weak_ptr<engine::Tween> _alphaTween;
};

}  // namespace fidgo
