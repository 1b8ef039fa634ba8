/*
 * Taps on overlapping buttons, covers and canvases and checks which object receives the touch and
 * whether it counts as a click. Pointer events are queued and handled in the next frame, before
 * that frame's deferred destroys. Each test button writes its name to a shared list, so the list
 * shows both who was clicked and in which order. Tests clear it between steps where earlier clicks
 * would blur the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::CanvasGroup;

class PointerRoutingTest : public UIFixture {
protected:
    // Builds a button whose image both takes the touch and serves as its target graphic. The name
    // is captured by value because the listener outlives this call.
    Button* MakeButton(const std::string& name, engine::Transform* parent, glm::vec2 center, glm::vec2 size = {200, 100}) {
        engine::Image* face = Panel(name, parent, center, size);
        auto* button = face->GetGameObject()->AddComponent<Button>();
        button->targetGraphic = face;
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

TEST_F(PointerRoutingTest, TheTopmostTargetTakesTheTap) {
    MakeButton("back", canvas, {300, 300});
    MakeButton("front", canvas, {360, 300});
    // The buttons span x 200 to 400 and 260 to 460. Both contain 340, where the later sibling
    // wins, while 220 lies in the first one alone.
    Tap({340, 300});
    Tap({220, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));

    // A canvas of higher sorting order lies over one created later with a lower order.
    engine::RectTransform* overlay = MakeCanvas("Overlay", 5);
    engine::RectTransform* underlay = MakeCanvas("Underlay", -1);
    MakeButton("overlay", overlay, {340, 300});
    MakeButton("underlay", underlay, {340, 300});
    clicks.clear();
    Tap({340, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"overlay"}));
}

TEST_F(PointerRoutingTest, OnlyLiveEnabledRootCanvasesTakeTouches) {
    struct Case {
        const char* name;
        void (*setUp)(engine::RectTransform& overlay);
        bool overlayClicked;
    };
    // Each change takes the overlay out of play in its own way. In the last case the object still
    // exists when the tap arrives, so being marked for destruction must be enough to rule it out.
    const Case cases[] = {
        {"live", [](engine::RectTransform&) {}, true},
        {"canvas disabled", [](engine::RectTransform& o) { o.GetComponent<engine::Canvas>()->SetEnabled(false); }, false},
        {"object inactive", [](engine::RectTransform& o) { o.GetGameObject()->SetActive(false); }, false},
        {"being destroyed", [](engine::RectTransform& o) { engine::GameObject::Destroy(o.GetGameObject()); }, false},
    };
    // Catches the tap whenever the overlay does not, so a failing case shows who took the touch
    // instead.
    MakeButton("under", canvas, {340, 300});
    for (const Case& test : cases) {
        engine::RectTransform* overlay = MakeCanvas(test.name, 5);
        MakeButton("overlay", overlay, {340, 300});
        // The case that destroys the overlay leaves nothing to clean up once the tap's frame ran.
        const engine::Ref<engine::GameObject> overlayObject(overlay->GetGameObject());
        test.setUp(*overlay);
        clicks.clear();
        // The tap is delivered before the frame's deferred destroys.
        Tap({340, 300});
        EXPECT_EQ(clicks, (std::vector<std::string>{test.overlayClicked ? "overlay" : "under"})) << test.name;
        // The reference gives null once the object is gone, which keeps the destroyed case from
        // being destroyed twice. The frame after this removes the overlay before the next case
        // builds its own.
        if (engine::GameObject* live = overlayObject.Get()) engine::GameObject::Destroy(live);
        Frames(1);
    }
}

TEST_F(PointerRoutingTest, WhatACoverOverTheButtonLetsThrough) {
    struct Case {
        const char* name;
        void (*setUp)(engine::Image& cover);
        bool backClicked;
    };
    // The cover is larger than the button and lies over all of it. Blocking and interactability
    // are separate: a group that refuses interaction still stops the touch, while one that is
    // fully transparent lets it pass.
    const Case cases[] = {
        {"plain cover blocks", [](engine::Image&) {}, false},
        {"inactive cover", [](engine::Image& c) { c.GetGameObject()->SetActive(false); }, true},
        {"disabled graphic", [](engine::Image& c) { c.SetEnabled(false); }, true},
        {"not a raycast target", [](engine::Image& c) { c.raycastTarget = false; }, true},
        {"group not blocking", [](engine::Image& c) { c.GetGameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"group at alpha 0", [](engine::Image& c) { c.GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, true},
        {"non-interactable group still blocks",
         [](engine::Image& c) { c.GetGameObject()->AddComponent<CanvasGroup>()->interactable = false; }, false},
    };
    for (const Case& test : cases) {
        // Each case gets its own layer, stretched over the canvas so that the same coordinates
        // hold inside it.
        engine::RectTransform* layer = engine::RectTransform::CreateNode(test.name, canvas);
        layer->Stretch();
        MakeButton("back", layer, {300, 300});
        engine::Image* cover = Panel("cover", layer, {300, 300}, {400, 400});
        test.setUp(*cover);
        clicks.clear();
        Tap({300, 300});
        EXPECT_EQ(clicks.size(), test.backClicked ? 1u : 0u) << test.name;
        // Hides this layer, so its cover and button cannot take the next case's tap.
        layer->GetGameObject()->SetActive(false);
    }
}

TEST_F(PointerRoutingTest, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
    Button* button = MakeButton("ok", canvas, {300, 300});
    const glm::vec2 on{300, 300}, off{600, 900};

    input->PointerDown(0, Screen(on));
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    // Neither half makes a click: the first press is released off the button, and the second
    // release follows a press that began off it.
    input->PointerUp(0, Screen(off));
    input->PointerDown(0, Screen(off));
    input->PointerUp(0, Screen(on));
    EXPECT_TRUE(clicks.empty()) << "delivered only in the next frame's input phase";
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->IsPressed());

    // Dragging out and back before the release still clicks.
    input->PointerDown(0, Screen(on));
    input->PointerMove(0, Screen(off));
    input->PointerMove(0, Screen(on));
    input->PointerUp(0, Screen(on));
    Frames(1);
    EXPECT_EQ(clicks.size(), 1u);

    // A label on the button hands its touch to the button.
    auto* label = Node("label", button->GetTransform(), {100, 50}, {100, 40})->GetGameObject()->AddComponent<engine::Text>();
    label->SetText("OK");
    // The label lies at the button's centre, so this tap hits the text first.
    Tap({300, 300});
    EXPECT_EQ(clicks.size(), 2u);

    button->interactable = false;
    // The button's own flag stops this tap. For the next one the flag is set again, and the group
    // on the canvas above refuses instead.
    Tap(on);
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    button->interactable = true;
    group->interactable = false;
    Tap(on);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(clicks.size(), 2u);
    group->interactable = true;
    // A click made from code reaches the listeners as a tap does.
    button->Click();
    EXPECT_EQ(clicks.size(), 3u);
    button->RemoveAllListeners();
    // The button still takes the tap, but no listener is left to count it.
    Tap(on);
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(PointerRoutingTest, FingersAreTrackedApart) {
    MakeButton("left", canvas, {150, 300});
    MakeButton("right", canvas, {550, 300});
    // Both fingers are down at once. Finger 2 presses and releases on the right button and clicks
    // it. Finger 1 started on the left one, so its release on the right must not add a second
    // click.
    input->PointerDown(1, Screen({150, 300}));
    input->PointerDown(2, Screen({550, 300}));
    input->PointerUp(2, Screen({550, 300}));
    input->PointerUp(1, Screen({550, 300}));  // finger 1 ends on the other button
    Frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"right"}));
}

TEST_F(PointerRoutingTest, ToggleFlipsOnTapAndReportsOnlyChanges) {
    engine::Image* box = Panel("box", canvas, {300, 300}, {80, 80});
    engine::Image* mark = Panel("mark", box->GetTransform(), {40, 40}, {40, 40});
    // The mark covers the centre of the box, where the test taps, and must not take the touch from
    // the toggle.
    mark->raycastTarget = false;
    auto* toggle = box->GetGameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });

    // The toggle starts switched on, so the first tap turns it off and hides the mark.
    Tap({300, 300});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->IsEnabled());
    // It is already off, so this reports nothing. The silent call after it updates the mark
    // without a report, which makes the next SetIsOn(false) a real change.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->IsEnabled());
    toggle->SetIsOn(false);
    toggle->interactable = false;
    Tap({300, 300});
    // The two reports come from the first tap and the second SetIsOn(false). The tap on the
    // non-interactable toggle adds none.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace ui_test
