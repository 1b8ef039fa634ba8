#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/ScreenLayer.h"

namespace fidgo {

// The base of every screen: a component on the screen's UI node. The screen manager shows and
// hides it with its appear and fade effects; a screen counts as shown from Show() to Hide(),
// and its node is active while it is shown and while its fade effect runs. A screen on its way
// out takes no presses: keys would otherwise find its buttons while it fades.
class GUIScreen : public engine::Component {
public:
    enum class EffectType : std::int32_t { Scale = 0, Alpha = 1, None = 2 };

    fidgo::ScreenLayer guiLayer = fidgo::ScreenLayer::None;
    // Order inside the layer (0 to 99 keeps the screen in its layer's band).
    int offsetZ = 0;
    EffectType appearEffect = EffectType::None;
    EffectType fadeEffect = EffectType::None;
    // The inner panel: scaled by the Scale effect, switched on and off by the Alpha effect.
    engine::Ref<engine::RectTransform> panelScreenTransform;
    // Faded by the Alpha effect when set.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The back key passes over this screen while it looks for the topmost shown one.
    bool ignoreLastScreen = false;

    bool IsShowed() const { return showed; }
    fidgo::ScreenLayer ScreenLayer() const { return guiLayer; }
    int OffsetZ() const { return offsetZ; }
    void SetOffsetZ(int value) { offsetZ = value; }
    bool IgnoreLastScreen() const { return ignoreLastScreen; }

    // Shown: plays the appear effect and calls OnShow() one frame later.
    void Show();
    // Hidden: plays the fade effect and calls OnHide() at once.
    void Hide();

    // The back key reached this screen as the topmost shown one: by default it opens the exit
    // confirmation (GUIController::ShowExitConfirmation).
    virtual void BackButton();
    virtual void ShowTips() {}

    // Length of every appear and fade effect, in seconds of scaled time.
    static constexpr float EFFECT_DURATION = 0.2f;

protected:
    virtual void UpdateListener() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    // The Alpha appear with an alpha group or the Scale appear with an inner panel has ended.
    virtual void EndEffect() {}

private:
    void ApplyEffect(bool isAppear);
    void Appear(engine::Transform& node);
    void Fade(engine::Transform& node);
    engine::Routine OnShowNextFrame();
    void TakePresses(bool take);

    bool showed = false;
    // The group that shuts the screen's widgets while it fades out; made on the first Hide().
    engine::Ref<engine::CanvasGroup> _pressGate;
};

}  // namespace fidgo
