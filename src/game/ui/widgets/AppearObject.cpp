/*
 * Moves a UI element between two anchored positions, with an optional fade. Appear and Hide first
 * find the parts and stop the old tweens, then start a slide and perhaps a fade, whose handles are
 * kept so that the next call can stop them. HideForce takes the same first steps but writes the
 * end state directly. The end of a slide is reported through _onComplete.
 */
#include "game/ui/widgets/AppearObject.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UITweens.h"

namespace fidgo {
namespace {

// The fade takes this share of the slide: with the default 0.5 s it lasts 0.4 s and is over before
// the element stops.
constexpr float ALPHA_SHARE = 0.8f;

// The handle is weak, so a tween that has already been released locks to null and is simply
// forgotten.
void KillTween(std::weak_ptr<engine::Tween>& tween) {
    if (auto running = tween.lock()) running->Kill();
    tween.reset();
}

}  // namespace

void AppearObject::Awake() { TakeParts(); }

// Called from every entry point as well as from Awake, so showing or hiding works even before
// Awake has run. References that are already set are kept.
void AppearObject::TakeParts() {
    if (!_rectTransform) _rectTransform.Reset(dynamic_cast<engine::RectTransform*>(GetTransform()));
    if (!_canvasGroup) _canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
}

float AppearObject::Alpha() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    // An element without a canvas group counts as fully opaque.
    return group != nullptr ? group->alpha : 1.0f;
}

void AppearObject::Init(float duration, std::function<void(bool)> OnComplete) {
    _onComplete = std::move(OnComplete);
    _moveDuration = duration;
}

void AppearObject::Init(std::function<void(bool)> OnComplete) { _onComplete = std::move(OnComplete); }

void AppearObject::StopTweens() {
    KillTween(_moveTween);
    KillTween(_alphaTween);
}

void AppearObject::Slide(const glm::vec2& to, float duration, bool shown) {
    engine::RectTransform* rect = _rectTransform.Get();
    // Without a rect transform nothing moves and _onComplete is not called.
    if (rect == nullptr) return;
    // The element may be destroyed before its slide ends; the completion tests this reference
    // before using it.
    const engine::Ref<AppearObject> self(this);
    engine::Tween& move = engine::UITweens::AnchorMove(*rect, to, duration)
                              .SetEase(engine::Ease::Linear)
                              .SetUpdate(true)
                              .OnComplete([self, shown] {
                                  if (self && self->_onComplete) self->_onComplete(shown);
                              });
    _moveTween = move.weak_from_this();
}

void AppearObject::Appear(bool changeAlpha, bool setSiblingIndex) {
    TakeParts();
    StopTweens();
    Slide(_showLocalPosition, _moveDuration, true);
    if (changeAlpha) {
        if (engine::CanvasGroup* group = _canvasGroup.Get()) {
            const engine::Ref<engine::CanvasGroup> faded(group);
            engine::Tween& fade = engine::UITweens::Fade(*group, 1.0f, ALPHA_SHARE * _moveDuration)
                                      .SetUpdate(true)
                                      .OnComplete([faded] {
                                          // Touches come back only when the fade is complete, so a
                                          // half-visible element cannot be pressed.
                                          if (faded) faded->blocksRaycasts = true;
                                      });
            _alphaTween = fade.weak_from_this();
        }
    }
    if (setSiblingIndex) GetTransform()->SetAsLastSibling();
}

void AppearObject::Hide(bool changeAlpha) {
    TakeParts();
    // A fade-in left running would turn blocksRaycasts on again when it completed, on an element
    // that is meant to be hidden.
    StopTweens();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->blocksRaycasts = false;
    Slide(_hideLocalPosition, _moveDuration, false);
    if (changeAlpha) {
        if (engine::CanvasGroup* group = _canvasGroup.Get()) {
            engine::Tween& fade = engine::UITweens::Fade(*group, 0.0f, ALPHA_SHARE * _moveDuration).SetUpdate(true);
            _alphaTween = fade.weak_from_this();
        }
    }
}

void AppearObject::HideForce(bool changeAlpha) {
    TakeParts();
    // A slide still running would pull the element away from the position set below.
    StopTweens();
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (group != nullptr) group->blocksRaycasts = false;
    if (engine::RectTransform* rect = _rectTransform.Get()) rect->anchoredPosition = _hideLocalPosition;
    if (changeAlpha && group != nullptr) group->alpha = 0.0f;
}

}  // namespace fidgo
