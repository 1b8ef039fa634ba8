/*
 * Carries a screen between shown and hidden. Show() and Hide() set the `showed` flag first, then
 * the press gate, then start the effect; the effects' end callbacks read the flag later to decide
 * whether their end still applies. The node is switched on before an appear and off when a fade
 * ends, or at once without a fade effect. OnHide() follows the start of the fade directly, while
 * OnShow() waits a frame in a routine.
 */
#include "game/ui/framework/GUIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/ui/framework/GUIController.h"

namespace fidgo {

void GUIScreen::Show() {
    showed = true;
    // Opens the widgets again even when the fade of an earlier Hide() is still running.
    TakePresses(true);
    ApplyEffect(true);
    StartRoutine(OnShowNextFrame());
}

void GUIScreen::Hide() {
    showed = false;
    TakePresses(false);
    ApplyEffect(false);
    OnHide();
}

void GUIScreen::TakePresses(bool take) {
    engine::CanvasGroup* gate = _pressGate.Get();
    if (gate == nullptr) {
        // Without a gate nothing has been shut, so a screen shown for the first time gets no extra
        // group.
        if (take) return;
        gate = GetGameObject()->AddComponent<engine::CanvasGroup>();
        // Kept so that later calls switch this group instead of adding another.
        _pressGate = gate;
    }
    gate->interactable = take;
}

void GUIScreen::BackButton() {
    // Without an awake manager the key does nothing.
    if (GUIController::IsAwake()) GUIController::Instance()->ShowExitConfirmation();
}

engine::Routine GUIScreen::OnShowNextFrame() {
    co_await engine::NextFrame();
    OnShow();
}

// The end of an effect applies only while the screen is still in the state the effect began
// in: a screen shown again during its fade keeps its node active, and one hidden during its
// appear gets neither the appear's end state nor EndEffect().
void GUIScreen::ApplyEffect(bool isAppear) {
    engine::Transform& node = *GetTransform();
    if (isAppear) {
        // An earlier fade may have left the node inactive, so it is switched on before the effect
        // touches it.
        GetGameObject()->SetActive(true);
        Appear(node);
    } else {
        Fade(node);
    }
}

void GUIScreen::Appear(engine::Transform& node) {
    // The callbacks run when the tween ends, by which time the screen may be gone, so they hold a
    // Ref and test it first.
    const engine::Ref<GUIScreen> self(this);
    engine::RectTransform* panel = panelScreenTransform.Get();
    switch (appearEffect) {
        case EffectType::None:
            // Undoes the zero scale that a Scale fade without a panel leaves on the node.
            node.SetLocalScale(glm::vec3(1.0f));
            break;
        case EffectType::Alpha:
            if (engine::CanvasGroup* group = canvasGroup.Get()) {
                // The Alpha fade switches the panel off, so the appear has to bring it back.
                if (panel != nullptr) panel->GetGameObject()->SetActive(true);
                group->alpha = 0.0f;
                const engine::Ref<engine::CanvasGroup> faded(group);
                engine::UITweens::Fade(*group, 1.0f, EFFECT_DURATION).OnComplete([self, faded] {
                    if (!self || !self->showed) return;
                    if (faded) faded->alpha = 1.0f;
                    self->EndEffect();
                });
            } else {
                // Without a group the graphics under the node are faded themselves, and
                // EndEffect() is not called.
                engine::UITweens::SetGraphicsAlpha(node, 0.0f);
                engine::UITweens::FadeGraphics(node, 1.0f, EFFECT_DURATION);
            }
            break;
        case EffectType::Scale:
            if (panel != nullptr) {
                // A fade still shrinking the panel would pull against the growth that starts here.
                engine::UITweens::Kill(*panel);
                panel->SetLocalScale(glm::vec3(0.0f));
                const engine::Ref<engine::RectTransform> scaled(panel);
                engine::Tweens::Scale(*panel, 1.0f, EFFECT_DURATION).OnComplete([self, scaled] {
                    if (!self || !self->showed) return;
                    if (scaled) scaled->SetLocalScale(glm::vec3(1.0f));
                    self->EndEffect();
                });
            } else {
                node.SetLocalScale(glm::vec3(0.0f));
                engine::Tweens::Scale(node, 1.0f, EFFECT_DURATION)
                    .SetEase(engine::Ease::OutExpo)
                    .OnComplete([self] {
                        if (self && self->showed) self->GetTransform()->SetLocalScale(glm::vec3(1.0f));
                    });
            }
            break;
    }
}

void GUIScreen::Fade(engine::Transform& node) {
    const engine::Ref<GUIScreen> self(this);
    // The shared end of the animated fades. Hidden at 0 s and shown again at 0.1 s, a screen is
    // still active after the fade's end at 0.2 s, because `showed` is true by then.
    const auto deactivate = [self] {
        if (self && !self->showed) self->GetGameObject()->SetActive(false);
    };
    engine::RectTransform* panel = panelScreenTransform.Get();
    switch (fadeEffect) {
        case EffectType::None:
            // Takes effect at once, so OnHide() runs with the node already inactive.
            GetGameObject()->SetActive(false);
            break;
        case EffectType::Alpha:
            if (engine::CanvasGroup* group = canvasGroup.Get()) {
                // The panel disappears at the start of the fade; only what else the group covers
                // is seen fading.
                if (panel != nullptr) panel->GetGameObject()->SetActive(false);
                const engine::Ref<engine::CanvasGroup> faded(group);
                engine::UITweens::Fade(*group, 0.0f, EFFECT_DURATION).OnComplete([self, faded, deactivate] {
                    if (!self || self->showed) return;
                    if (faded) faded->alpha = 0.0f;
                    deactivate();
                });
            } else {
                engine::UITweens::FadeGraphics(node, 0.0f, EFFECT_DURATION).OnComplete(deactivate);
            }
            break;
        case EffectType::Scale:
            if (panel != nullptr) {
                engine::UITweens::Kill(*panel);
                engine::Tweens::Scale(*panel, 0.0f, EFFECT_DURATION).OnComplete(deactivate);
            } else {
                engine::Tweens::Scale(node, 0.0f, EFFECT_DURATION).SetEase(engine::Ease::OutExpo).OnComplete(deactivate);
            }
            break;
    }
}

}  // namespace fidgo
